// A family of four values, one per song channel, indexed by the channel number 1 to 4.
#pragma once

#include <cassert>
#include <cstdint>

constexpr int32_t kChannelCount = 4;

template <class T>
class PerChannel {
 public:
  T& operator[](int32_t channel) {
    assert(channel >= 1 && channel <= kChannelCount);
    return v_[channel - 1];
  }
  const T& operator[](int32_t channel) const {
    assert(channel >= 1 && channel <= kChannelCount);
    return v_[channel - 1];
  }
  void Fill(const T& value) {
    for (T& x : v_) x = value;
  }

 private:
  T v_[kChannelCount] = {};
};

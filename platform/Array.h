// Fixed-length arrays shared by reference, indexed from 0.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

template <class T>
class Array {
 public:
  Array() = default;
  // A negative length gives an empty array. Copies of an Array share one vector, so a write
  // through one handle is seen through all of them.
  explicit Array(int32_t n) : d_(std::make_shared<std::vector<T>>(static_cast<size_t>(n < 0 ? 0 : n))) {}

  // A default array has no storage and reports length 0.
  int32_t Length() const { return d_ ? static_cast<int32_t>(d_->size()) : 0; }
  // Returns a mutable element even from a const handle, because const applies to the handle, not
  // the shared elements. The bounds are checked only by assert.
  T& operator[](int32_t i) const {
    assert(d_ && i >= 0 && i < Length());
    return (*d_)[static_cast<size_t>(i)];
  }
  // Two handles have the same identity only when they share storage.
  const void* Identity() const { return d_.get(); }

 private:
  std::shared_ptr<std::vector<T>> d_;
};

using IntArray = Array<int32_t>;
class Text;
using TextArray = Array<Text>;

IntArray NewIntArray(int32_t n);   // n zeros
TextArray NewTextArray(int32_t n);  // n empty texts

// Questions tests ask of the recording backend's trace.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/recording/Recording.h"

namespace harness {

// How many times all voices were stopped: runs of the eight halts in their fixed order.
inline int32_t VoiceStops() {
  static const int32_t order[8] = {1, 2, 3, 4, 6, 5, 8, 7};
  std::vector<int32_t> halts;
  for (const recording::Call& call : recording::Trace()) {
    if (call.op == recording::Op::HaltChannel) halts.push_back(call.channel);
  }
  int32_t stops = 0;
  for (size_t i = 0; i + 8 <= halts.size(); ++i) {
    bool match = true;
    for (size_t k = 0; k < 8; ++k) match = match && halts[i + k] == order[k];
    if (match) {
      ++stops;
      i += 7;
    }
  }
  return stops;
}

}  // namespace harness

#include "platform/LoopPacer.h"

LoopPacer& TheLoopPacer() {
  static LoopPacer pacer;
  return pacer;
}

/*
 * Keeps one shared pacer and runs one loop pass, calling the device functions in a fixed order.
 */
#include "platform/LoopPacer.h"

LoopPacer& TheLoopPacer() {
  static LoopPacer pacer;
  return pacer;
}

void RunLoopPass(LoopPacer& pacer, const LoopDevices& devices) {
  devices.frame();
  devices.swap();
  devices.sleep(pacer.SleepMillis(devices.now()));
  devices.poll();
  pacer.RunUpdates(devices.now, devices.update);
}

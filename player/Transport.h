// The transport, shared by the player and the editor.
#pragma once

#include <cstdint>

#include "core/PerChannel.h"

extern int32_t songPosition;    // index into orderList, 0 to 255
extern int32_t patternBaseRow;  // orderList[songPosition] * 32
extern int32_t rowInPattern;    // 0 to 31
extern int32_t tickCounter;     // ticks counted in the current row

// Each channel's on/off switch (1.0 on, 0.0 off), set by the editor and multiplied into
// the volume a row sets.
extern PerChannel<float> channelEnable;

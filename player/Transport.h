// The transport, shared by the player and the editor.
#pragma once

#include <cstdint>

extern int32_t songPosition;    // index into orderList, 0 to 255
extern int32_t patternBaseRow;  // orderList[songPosition] * 32
extern int32_t rowInPattern;    // 0 to 31
extern int32_t tickCounter;     // ticks counted in the current row

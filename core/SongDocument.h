// The song document: sixteen column strings, the order list, the instruments.
#pragma once

#include <cstdint>

#include "core/PerChannel.h"
#include "platform/Array.h"
#include "platform/Text.h"

constexpr int32_t RowsPerPattern = 32;
constexpr int32_t PatternCount = 256;
constexpr int32_t ColumnLength = 8192;  // RowsPerPattern * PatternCount
constexpr int32_t HistoryDepth = 32;
constexpr int32_t DescriptionLength = 21;
constexpr int32_t FileNameMaxLength = 32;
constexpr int32_t OrderListLength = 256;
constexpr int32_t InstrumentTableLength = 255;
constexpr int32_t InstrumentSlots = 8;
constexpr int32_t DescriptionCount = 32;

// The slots of an instrument in instrumentTable, from index instrument * 8.
enum InstrumentParam : int32_t {
  ParamWav = 0,
  ParamPwm = 1,
  ParamE2p = 2,
  ParamSweepAmount = 3,  // SWP * 16 + AMT
  ParamEnv = 4,
  ParamArpSpeed = 5,
  ParamArp1 = 6,
  ParamArp2 = 7,
};

// Cell of row r of pattern p: character p * 32 + r of each column.
extern PerChannel<Text> noteColumn;
extern PerChannel<Text> volumeColumn;
extern PerChannel<Text> instrumentColumn;
extern PerChannel<Text> octaveColumn;

extern IntArray orderList;            // 256 pattern numbers
extern int32_t songLengthRows;        // song positions * 32
extern int32_t songSpeed;             // ticks per row
extern IntArray instrumentTable;      // 255 entries, 8 per instrument
extern TextArray instrumentDescriptions;  // 32; index 0 unused
extern Text songFileName;
extern Text initialOrderText;

// The column strings in their fixed order: notes 1..4, volumes 1..4, instruments 1..4,
// octaves 1..4. k is 0 to 15.
Text& ColumnByIndex(int32_t k);
constexpr int32_t kColumnStringCount = 16;

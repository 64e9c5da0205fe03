/*
 * Builds the visible pattern lines and position lines from the song columns and the order list,
 * and draws them together with the two background bars behind them.
 */
#include "editor/screen/PatternView.h"

#include <string>

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/screen/CellText.h"
#include "platform/Graphics.h"
#include "player/Transport.h"

namespace {

constexpr int32_t kLineCount = 32;
constexpr int32_t kLineHeight = 12;
constexpr float kLineColour[3] = {148, 144, 164};
constexpr float kDimmedLineColour[3] = {148 / 1.3f, 144 / 1.3f, 164 / 1.3f};

void SetColour(const float (&rgb)[3]) { SetDrawColor(rgb[0], rgb[1], rgb[2]); }

}  // namespace

Text PatternLineText(int32_t r) {
  std::u16string line;
  // 27 units: the four-unit prefix, five per channel for a full cell, and three separating spaces.
  line.reserve(27);
  // The row number restarts in each pattern, so with 32 rows per pattern, song row 70 shows "06".
  AppendHex2(line, r % RowsPerPattern);
  line += u": ";
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (c > 1) line += u' ';
    AppendNoteName(line, noteColumn[c], r, octaveColumn[c]);
    AppendCell(line, volumeColumn[c], r);
    AppendCell(line, instrumentColumn[c], r);
  }
  return Text(std::move(line));
}

Text PositionLineText(int32_t p) {
  if (p < 0 || p >= orderList.Length()) return Text();
  std::u16string line;
  line.reserve(7);
  line += u' ';
  AppendHex2(line, p);
  line += u": ";
  AppendHex2(line, orderList[p]);
  return Text(std::move(line));
}

void DrawPositionHighlight() {
  SetDrawColor(71, 53, 85);
  FillRect(305, 14, 77, 12);
}

void DrawCursorRowBar() {
  SetDrawColor(82, 72, 74);
  // Pattern line i is drawn at y 12 + 12i, so cursor row 1 puts the bar at y 14, behind the first
  // line.
  if (playState == Editing) FillRect(0, static_cast<float>(kLineHeight * cursorRow + 2), 303, 12);
}

void DrawPatternLines() {
  for (int32_t i = 0; i < kLineCount; ++i) {
    const float y = static_cast<float>(kLineHeight + kLineHeight * i);
    const int32_t r = patternBaseRow + rowInPattern + i;
    // Every fourth row of a pattern, starting with row 0, is dimmed.
    SetColour((r % RowsPerPattern) % 4 == 0 ? kDimmedLineColour : kLineColour);
    DrawTextLine(PatternLineText(r), 0, y);
    SetColour(kLineColour);
    const int32_t p = songPosition + i;
    if (p >= 0 && p < orderList.Length()) DrawTextLine(PositionLineText(p), 297, y);
  }
}

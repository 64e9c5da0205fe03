// The pattern view (32 song rows of the four channels) and the position list beside it.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// The line of song row r: its row number in the pattern, ": ", then each channel's note
// name, volume and instrument digit. Cells past the end of the columns show nothing.
Text PatternLineText(int32_t r);
// " PP: NN": song position p and the pattern it plays; the empty text for a position
// outside the order list.
Text PositionLineText(int32_t p);

// The band behind the first position line.
void DrawPositionHighlight();
// The bar behind the cursor's line, only while editing.
void DrawCursorRowBar();
// The 32 pattern lines from the first shown row, and the 32 position lines from the
// current song position. Positions past the order list's end draw no line.
void DrawPatternLines();

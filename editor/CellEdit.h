// The text operations every cell write uses.
#pragma once

#include <cstdint>

#include "platform/Text.h"

// s with the character at 1-based position a replaced by r.
Text ReplaceCharAt(const Text& s, int32_t a, const Text& r);
// Decimal, but 10 to 15 give "A" to "F".
Text HexDigitText(int32_t n);
// Rebinds column to ReplaceCharAt (column, position, r), but only when the position lies
// inside the column and r is one character: a column never changes its length, whatever
// an odd song file or an empty clipboard leads to.
void WriteCell(Text& column, int32_t position, const Text& r);

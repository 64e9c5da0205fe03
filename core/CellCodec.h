// Note keys and hexadecimal digits of pattern cells, as numbers.
#pragma once

#include <cstdint>

#include "platform/Text.h"

constexpr int32_t NoteSlideDown = 127;  // "+"
constexpr int32_t NoteOff = 128;        // "<"
constexpr int32_t NoteSlideUp = 129;    // "#"
constexpr int32_t NotePatternEnd = 130;  // "-"
constexpr int32_t NoteEmpty = 255;      // "."

// Note number of the cell at a 0-based index; 0 at or past the end of the column.
int32_t NoteKeyToNumber(const Text& column, int32_t index);
// Note number of the first character; 0 for the empty text.
int32_t TypedKeyToNumber(const Text& key);
// Decimal value, or 10 to 15 for a whole text "a"/"A" to "f"/"F".
int32_t HexDigitValue(const Text& digit);
// Note number of one code unit (0 for a unit that is no key).
int32_t NoteNumberOfUnit(char16_t unit);
// Semitones of a note key above the C of its octave ("y" 0 to "p" 28); -1 for a unit that
// is no note key.
int32_t NoteKeyIndex(char16_t unit);

// Display texts of pattern cells and numbers: note names and two-digit hexadecimal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Text.h"

// Three characters for the note cell at a 0-based index ("C-2", "---", "{|}", "???"...),
// or the empty text when the octave cell is not "0" to "3" or the index lies outside
// either column.
Text NoteName(const Text& notes, int32_t index, const Text& octaves);
// The two upper-case hexadecimal digits of the low byte of value: 256 gives "00", -1 "FF".
Text Hex2(int32_t value);

// The same results appended to a line being built, so that a whole screen line costs one
// text instead of one per cell.
void AppendNoteName(std::u16string& out, const Text& notes, int32_t index, const Text& octaves);
void AppendHex2(std::u16string& out, int32_t value);
// The one-character cell at index, or nothing when the index lies outside the column.
void AppendCell(std::u16string& out, const Text& column, int32_t index);

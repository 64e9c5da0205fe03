/*
 * Builds new column texts with one cell changed. ReplaceCharAt splices a replacement in at a
 * 1-based position, and WriteCell guards that splice so a column keeps its length. HexDigitText
 * gives the text written into digit cells.
 */
#include "editor/CellEdit.h"

Text ReplaceCharAt(const Text& s, int32_t a, const Text& r) {
  const int32_t length = s.Length();
  if (a >= 1 && a <= length) {
    // One allocation for the usual write of a cell inside the column.
    std::u16string units;
    units.reserve(static_cast<size_t>(length - 1 + r.Length()));
    // For example, s = "abcd", a = 2 and r = "X" give "a", then "X", then "cd", which is "aXcd".
    units.append(s.Units(), 0, static_cast<size_t>(a - 1));
    units += r.Units();
    units.append(s.Units(), static_cast<size_t>(a), std::u16string::npos);
    return Text(std::move(units));
  }
  return TextConcat(TextConcat(TextSlice(s, 0, a - 1), r), TextSlice(s, a, length));
}

Text HexDigitText(int32_t n) {
  if (n >= 10 && n <= 15) return TextFromCodeUnit(u'A' + (n - 10));
  // A value over 15 gives two or more digits, which WriteCell then refuses to write.
  return TextFromInt(n);
}

void WriteCell(Text& column, int32_t position, const Text& r) {
  if (position < 1 || position > column.Length() || r.Length() != 1) return;
  column = ReplaceCharAt(column, position, r);
}

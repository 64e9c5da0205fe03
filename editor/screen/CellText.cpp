/*
 * Turns pattern cells and numbers into display text: each Append function adds its characters to a
 * line being built, and NoteName and Hex2 wrap one such call into a text of their own.
 */
#include "editor/screen/CellText.h"

#include "core/CellCodec.h"

namespace {

constexpr char16_t kPitchNames[12][3] = {u"C-", u"C#", u"D-", u"D#", u"E-", u"F-",
                                         u"F#", u"G-", u"G#", u"A-", u"A#", u"B-"};

bool InColumn(const Text& column, int32_t index) { return index >= 0 && index < column.Length(); }

const char16_t* SpecialKeyText(char16_t unit) {
  switch (unit) {
    case u'.': return u"---";
    case u'<': return u"{|}";
    case u'+': return u"-dn";
    case u'#': return u"-up";
    case u'-': return u"End";
    default: return nullptr;
  }
}

// Values 0 to 9 map to '0' to '9' and 10 to 15 map to 'A' to 'F'; the only caller passes 4-bit
// values.
char16_t HexDigit(uint32_t n) { return static_cast<char16_t>(n < 10 ? 48 + n : 55 + n); }

}  // namespace

void AppendNoteName(std::u16string& out, const Text& notes, int32_t index, const Text& octaves) {
  if (!InColumn(octaves, index) || !InColumn(notes, index)) return;
  const char16_t octave = octaves.At(index);
  if (octave < u'0' || octave > u'3') return;
  const int32_t d = octave - u'0';
  const char16_t key = notes.At(index);
  const int32_t k = NoteKeyIndex(key);
  // A key index of 12 or more raises the octave digit by k / 12, so octave cell '2' with index 14
  // shows "D-3". A negative index falls through to the special marks.
  if (k >= 0) {
    out += kPitchNames[k % 12];
    out += static_cast<char16_t>(u'0' + d + k / 12);
    return;
  }
  const char16_t* special = SpecialKeyText(key);
  out += special != nullptr ? special : u"???";
}

void AppendHex2(std::u16string& out, int32_t value) {
  const uint32_t low = static_cast<uint32_t>(value) & 0xFFu;
  out += HexDigit(low >> 4);
  out += HexDigit(low & 0xFu);
}

void AppendCell(std::u16string& out, const Text& column, int32_t index) {
  if (InColumn(column, index)) out += column.At(index);
}

Text NoteName(const Text& notes, int32_t index, const Text& octaves) {
  std::u16string out;
  AppendNoteName(out, notes, index, octaves);
  return Text(std::move(out));
}

Text Hex2(int32_t value) {
  std::u16string out;
  AppendHex2(out, value);
  return Text(std::move(out));
}

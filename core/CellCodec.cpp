/*
 * Turns the characters of pattern cells into numbers. NoteKeyIndex maps each note key to its place
 * 0 to 28, and NoteNumberOfUnit adds the five marker characters on top of it. NoteKeyToNumber and
 * TypedKeyToNumber each pick one code unit, from a column or from typed text, and pass it to
 * NoteNumberOfUnit. HexDigitValue reads a digit cell.
 */
#include "core/CellCodec.h"

int32_t NoteKeyIndex(char16_t unit) {
  switch (unit) {
    case u'y': return 0;
    case u's': return 1;
    case u'x': return 2;
    case u'd': return 3;
    case u'c': return 4;
    case u'v': return 5;
    case u'g': return 6;
    case u'b': return 7;
    case u'h': return 8;
    case u'n': return 9;
    case u'j': return 10;
    case u'm': return 11;
    case u'q': return 12;
    case u'2': return 13;
    case u'w': return 14;
    case u'3': return 15;
    case u'e': return 16;
    case u'r': return 17;
    case u'5': return 18;
    case u't': return 19;
    case u'6': return 20;
    case u'z': return 21;
    case u'7': return 22;
    case u'u': return 23;
    case u'i': return 24;
    case u'9': return 25;
    case u'o': return 26;
    case u'0': return 27;
    case u'p': return 28;
    default: return -1;
  }
}

int32_t NoteNumberOfUnit(char16_t unit) {
  switch (unit) {
    case u'<': return NoteOff;
    case u'.': return NoteEmpty;
    case u'+': return NoteSlideDown;
    case u'#': return NoteSlideUp;
    case u'-': return NotePatternEnd;
    default: {
      const int32_t key = NoteKeyIndex(unit);
      // A unit that is neither a marker nor a key gives 0, the same number as "y".
      return key < 0 ? 0 : key;
    }
  }
}

int32_t NoteKeyToNumber(const Text& column, int32_t index) {
  // The cell is the slice from index to index + 1, so a negative index counts from the
  // end of the column; -1 ends the slice at 0 and gives the empty text.
  int64_t at = index;
  // Only indices below -1 wrap. For example, index -2 in an 8192-unit column becomes 8190, while
  // -1 stays negative and gives 0.
  if (at < -1) at += column.Length();
  // At or past the end, and for any index that stays negative after the wrap, the result is 0
  // rather than a read.
  if (at < 0 || at >= column.Length()) return 0;
  return NoteNumberOfUnit(column.At(static_cast<int32_t>(at)));
}

int32_t TypedKeyToNumber(const Text& key) { return key.Empty() ? 0 : NoteNumberOfUnit(key.At(0)); }

int32_t HexDigitValue(const Text& digit) {
  // The decimal reading stands unless the text is exactly one letter a to f, in either case. A
  // multi-character text such as "12" keeps its decimal value 12.
  int32_t v = TextToInt(digit);
  if (digit.Length() == 1) {
    switch (digit.At(0)) {
      case u'a': case u'A': v = 10; break;
      case u'b': case u'B': v = 11; break;
      case u'c': case u'C': v = 12; break;
      case u'd': case u'D': v = 13; break;
      case u'e': case u'E': v = 14; break;
      case u'f': case u'F': v = 15; break;
      default: break;
    }
  }
  return v;
}

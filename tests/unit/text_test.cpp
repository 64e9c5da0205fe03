/*
 * Tests the Text helpers: slicing with negative, out-of-range and reversed bounds, atoi-style
 * number parsing, concatenation, equality, upper-casing, conversions from numbers and code units,
 * and UTF-8 conversion for paths and dialogs.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <utility>

#include "platform/Text.h"

namespace {

struct SliceCase {
  const char16_t* text;
  int32_t from;
  int32_t to;
  const char16_t* expected;
};

TEST(TextSlice, NegativeClampedAndReversedBounds) {
  // Negative bounds count from the end and all bounds are clamped to the text: for "abcdef", -2
  // becomes 4 and gives "ef", a to of -1 becomes 5 and gives "abcde", and -1 to 0 becomes 5 to 0,
  // which is reversed and gives "".
  const SliceCase cases[] = {
      {u"abcdef", 1, 3, u"bc"},  {u"abcdef", -2, 6, u"ef"},  {u"abcdef", 0, -1, u"abcde"},
      {u"abcdef", -10, 2, u"ab"}, {u"abcdef", 4, 100, u"ef"}, {u"abcdef", 4, 2, u""},
      {u"abcdef", 6, 7, u""},    {u"", 0, 1, u""},          {u"abcdef", -1, 0, u""},
  };
  for (const SliceCase& c : cases) {
    EXPECT_EQ(TextSlice(Text(c.text), c.from, c.to), Text(c.expected))
        << "from " << c.from << " to " << c.to;
  }
}

TEST(TextToInt, ParsesLowBytesLikeAtoi) {
  // Only each unit's low byte is parsed, so U+0131 reads as '1' and U+0235 as '5'; parsing stops
  // at the first non-digit, so "1F" is 1 and "ff" is 0.
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"12", 12}, {u" 7", 7}, {u"-3", -3}, {u"1F", 1}, {u"ff", 0}, {u"", 0},
      {u"\u0131", 1}, {u"\u0235", 5}, {u"+4x", 4},
      // Beyond 32 bits the value wraps, as a 32-bit atoi does.
      {u"2147483648", INT32_MIN}, {u"4294967301", 5},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(TextToInt(Text(text)), value);
  // Only the first 63 units are read.
  EXPECT_EQ(TextToInt(Text(std::u16string(63, u' ') + u"5")), 0);
  EXPECT_EQ(TextToInt(Text(std::u16string(62, u' ') + u"5")), 5);
}

TEST(TextConcat, EmptyOperandYieldsTheOtherItself) {
  const Text a(u"abc");
  // Identity compares the underlying storage, so concatenating with an empty text must return the
  // other operand itself, not a copy.
  EXPECT_EQ(TextConcat(a, Text()).Identity(), a.Identity());
  EXPECT_EQ(TextConcat(Text(), a).Identity(), a.Identity());
  EXPECT_EQ(TextConcat(a, Text(u"d")), Text(u"abcd"));
}

TEST(TextValues, EqualityUpperCaseAndConversions) {
  EXPECT_TRUE(TextEquals(Text(u"a"), Text(u"a")));
  EXPECT_FALSE(TextEquals(Text(u"a"), Text(u"A")));
  EXPECT_FALSE(TextEquals(Text(u"a"), Text(u"a ")));
  EXPECT_TRUE(TextEquals(Text(), Text(u"")));
  EXPECT_EQ(TextToUpper(Text(u"abc-f1")), Text(u"ABC-F1"));
  EXPECT_EQ(TextFromInt(-42), Text(u"-42"));
  EXPECT_EQ(TextFromInt(0), Text(u"0"));
  EXPECT_EQ(TextFromCodeUnit(0).Length(), 1);
  // Only the low 16 bits are kept: 0x10041 becomes 0x0041, 'A'.
  EXPECT_EQ(TextFromCodeUnit(0x10041).At(0), u'A');
  IntArray units = NewIntArray(4);
  units[0] = 72;
  units[1] = 105;
  units[3] = 0x120AC;  // the low 16 bits
  // units[2] is never set and stays 0, so the result holds a zero unit and keeps all four units.
  EXPECT_EQ(TextFromCodeUnits(units), Text(std::u16string(u"Hi\0\u20AC", 4)));
}

// Upper-casing follows the wide-character mapping of the locale, not only ASCII.
TEST(TextValues, UpperCaseBeyondAscii) {
  // setlocale may reuse its returned buffer on the next call, so the name is copied before the
  // locale changes.
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) GTEST_SKIP() << "no C.UTF-8 locale";
  EXPECT_EQ(TextToUpper(Text(u"\u00E9a\u03B1")), Text(u"\u00C9A\u0391"));
  std::setlocale(LC_CTYPE, saved.c_str());
}

// Paths and dialog texts cross to the system as UTF-8: a surrogate pair is one character
// of four bytes, a lone surrogate is U+FFFD.
TEST(TextValues, Utf8ForPathsAndDialogs) {
  // The cases cover the edges of the one-, two- and three-byte forms and a surrogate pair, and
  // each must convert back to the same units.
  const std::pair<std::u16string, std::string> cases[] = {
      {u"a/\u00E9", "a/\xC3\xA9"},
      {u"\u007F\u0080\u07FF", "\x7F\xC2\x80\xDF\xBF"},
      {u"\u0800\u20AC\uFFFF", "\xE0\xA0\x80\xE2\x82\xAC\xEF\xBF\xBF"},
      {u"\U0001F600", "\xF0\x9F\x98\x80"},
  };
  for (const auto& [units, bytes] : cases) {
    EXPECT_EQ(Text(units).ToUtf8(), bytes);
    EXPECT_EQ(TextFromUtf8(bytes).Units(), units);
  }
  // A lone high surrogate at the end and a lone low surrogate at the start each become the three
  // bytes of U+FFFD.
  EXPECT_EQ(Text(std::u16string{u'x', 0xD800}).ToUtf8(), "x\xEF\xBF\xBD");
  EXPECT_EQ(Text(std::u16string{0xDC00, u'y'}).ToUtf8(), "\xEF\xBF\xBDy");
}

}  // namespace

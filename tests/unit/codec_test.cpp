/*
 * Checks the codec's key and hex-digit decoders against fixed tables. It covers the note number a
 * typed key gives, alone or read from one index of a column, and the value of a digit.
 */
#include <gtest/gtest.h>

#include "core/CellCodec.h"

namespace {

TEST(CellCodec, BothKeyOperationsAgreeOnEveryKey) {
  const std::pair<char16_t, int32_t> cases[] = {
      {u'y', 0},   {u'm', 11},  {u'q', 12},  {u'2', 13},  {u'u', 23},  {u'i', 24},  {u'0', 27},
      {u'p', 28},  {u'+', 127}, {u'<', 128}, {u'#', 129}, {u'-', 130}, {u'.', 255},
      // Not keys: case matters, and digits that are no piano key read as note 0.
      {u'Y', 0},   {u'Z', 0},   {u'a', 0},   {u'f', 0},   {u'1', 0},   {u'4', 0},   {u'8', 0},
      {u'/', 0},   {u' ', 0},   {u'\x7f', 0},
  };
  for (const auto& [unit, number] : cases) {
    const Text key = TextFromCodeUnit(unit);
    EXPECT_EQ(TypedKeyToNumber(key), number) << "key " << static_cast<int>(unit);
    // The key sits at index 2 after two other characters, so the column lookup must read only the
    // cell at its index.
    EXPECT_EQ(NoteKeyToNumber(TextConcat(Text(u"ab"), key), 2), number) << "key " << static_cast<int>(unit);
  }
}

TEST(CellCodec, EveryPianoKeyHasItsSemitone) {
  // Keys run in semitone order, so the key at index n must give note n, from 0 to 28.
  const char16_t* keys = u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p";
  for (int32_t n = 0; n < 29; ++n) EXPECT_EQ(TypedKeyToNumber(TextFromCodeUnit(keys[n])), n);
}

TEST(CellCodec, IndexesOutsideTheColumnAndEmptyKeys) {
  const Text blank = TextRepeat(u'.', 8192);
  EXPECT_EQ(NoteKeyToNumber(blank, 0), 255);
  EXPECT_EQ(NoteKeyToNumber(blank, 8191), 255);
  // An index at or past the length reads as no key, giving 0 rather than the 255 of the blank
  // cell.
  EXPECT_EQ(NoteKeyToNumber(blank, 8192), 0);
  EXPECT_EQ(NoteKeyToNumber(blank, 100000), 0);
  EXPECT_EQ(NoteKeyToNumber(blank, -1), 0);
  // A negative index reads the cell the slice from index to index + 1 reads.
  const Text column(u"pq<+");
  // For -1 the slice is empty and gives 0; -2 reads '<' (128), -4 reads 'p' (28), and -5 reaches
  // before the start.
  const std::pair<int32_t, int32_t> fromTheEnd[] = {{-1, 0}, {-2, 128}, {-3, 12}, {-4, 28}, {-5, 0}, {INT32_MIN, 0}};
  for (const auto& [index, number] : fromTheEnd) {
    EXPECT_EQ(NoteKeyToNumber(column, index), number) << "index " << index;
    const Text slice = TextSlice(column, index, index + 1);
    EXPECT_EQ(TypedKeyToNumber(slice), number) << "index " << index;
  }
  EXPECT_EQ(TypedKeyToNumber(Text()), 0);
  // Of a longer key only 'p' counts, giving 28.
  EXPECT_EQ(TypedKeyToNumber(Text(u"p+")), 28);
}

TEST(CellCodec, HexDigitValue) {
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"0", 0},  {u"9", 9},   {u"A", 10},  {u"a", 10},  {u"F", 15}, {u"f", 15}, {u"G", 0},
      {u".", 0},  {u"", 0},    {u"12", 12}, {u"1F", 1},  {u"ff", 0}, {u" 7", 7}, {u"-3", -3},
      {u"\u0131", 1}, {u"\u0235", 5},
      {u"b", 11}, {u"B", 11}, {u"c", 12}, {u"C", 12}, {u"d", 13}, {u"D", 13}, {u"e", 14}, {u"E", 14},
  };
  for (const auto& [digit, value] : cases) {
    EXPECT_EQ(HexDigitValue(Text(digit)), value) << "digit of length " << digit.size();
  }
}

}  // namespace

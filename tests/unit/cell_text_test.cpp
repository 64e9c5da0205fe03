#include <gtest/gtest.h>

#include "editor/screen/CellText.h"

namespace {

struct NoteCase {
  const char16_t* note;
  const char16_t* octave;
  const char16_t* shown;
};

class NoteNameTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(NoteNameTest, ShowsTheCellAsThreeCharactersOrNothing) {
  const NoteCase& c = GetParam();
  // The cell sits in the middle of a longer column, as it does in a song.
  const Text notes = TextConcat(TextConcat(Text(u"yy"), Text(c.note)), Text(u"yy"));
  const Text octaves = TextConcat(TextConcat(Text(u"00"), Text(c.octave)), Text(u"00"));
  EXPECT_EQ(NoteName(notes, 2, octaves).ToUtf8(), Text(c.shown).ToUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    Cells, NoteNameTest,
    ::testing::Values(
        // Note keys: pitch name of k mod 12, octave digit plus k div 12.
        NoteCase{u"y", u"0", u"C-0"}, NoteCase{u"m", u"0", u"B-0"}, NoteCase{u"q", u"0", u"C-1"},
        NoteCase{u"u", u"0", u"B-1"}, NoteCase{u"i", u"0", u"C-2"}, NoteCase{u"p", u"0", u"E-2"},
        NoteCase{u"y", u"2", u"C-2"}, NoteCase{u"0", u"1", u"D#3"}, NoteCase{u"s", u"1", u"C#1"},
        NoteCase{u"i", u"3", u"C-5"}, NoteCase{u"9", u"3", u"C#5"}, NoteCase{u"o", u"3", u"D-5"},
        NoteCase{u"0", u"3", u"D#5"}, NoteCase{u"p", u"3", u"E-5"},
        // The pitch names between E and B, from both rows of the keyboard.
        NoteCase{u"v", u"1", u"F-1"}, NoteCase{u"5", u"0", u"F#1"}, NoteCase{u"b", u"3", u"G-3"},
        NoteCase{u"6", u"2", u"G#3"}, NoteCase{u"n", u"0", u"A-0"}, NoteCase{u"7", u"1", u"A#2"},
        // Special keys read the same for every octave digit.
        NoteCase{u".", u"0", u"---"}, NoteCase{u"<", u"3", u"{|}"}, NoteCase{u"-", u"0", u"End"},
        NoteCase{u"+", u"1", u"-dn"}, NoteCase{u"#", u"2", u"-up"},
        // Characters that are no key, case-sensitively.
        NoteCase{u"Y", u"0", u"???"}, NoteCase{u"a", u"1", u"???"}, NoteCase{u"1", u"2", u"???"},
        NoteCase{u"8", u"3", u"???"}, NoteCase{u" ", u"0", u"???"}, NoteCase{u"\x7f", u"1", u"???"},
        // An octave digit outside "0" to "3" blanks every cell, special keys included.
        NoteCase{u"y", u"4", u""}, NoteCase{u".", u"A", u""}, NoteCase{u"<", u" ", u""},
        NoteCase{u"-", u"9", u""}));

TEST(NoteNameTest, IndexOutsideEitherColumnGivesTheEmptyText) {
  const Text notes(u"yyyy");
  const Text octaves(u"00");
  EXPECT_EQ(NoteName(notes, 1, octaves).ToUtf8(), "C-0");
  EXPECT_TRUE(NoteName(notes, 2, octaves).Empty()) << "past the octave column";
  EXPECT_TRUE(NoteName(Text(u"yy"), 2, Text(u"0000")).Empty()) << "past the note column";
  EXPECT_TRUE(NoteName(notes, 4, Text(u"00000")).Empty());
  EXPECT_TRUE(NoteName(notes, -1, octaves).Empty()) << "before the start: no wrap to the end";
  EXPECT_TRUE(NoteName(Text(), 0, Text()).Empty());
}

TEST(Hex2Test, TwoUpperCaseDigitsOfTheLowByte) {
  const struct {
    int32_t value;
    const char* shown;
  } cases[] = {{0, "00"},   {9, "09"},  {10, "0A"},  {31, "1F"},   {204, "CC"},  {255, "FF"},
               {256, "00"}, {300, "2C"}, {-1, "FF"}, {-16, "F0"}, {INT32_MIN, "00"}, {INT32_MAX, "FF"}};
  for (const auto& c : cases) EXPECT_EQ(Hex2(c.value).ToUtf8(), c.shown) << c.value;
}

}  // namespace

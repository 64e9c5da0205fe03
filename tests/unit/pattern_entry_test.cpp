// Typing notes and volume digits into the pattern, through whole updates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/CellEdit.h"
#include "editor/EditorState.h"
#include "editor/PreviewState.h"
#include "platform/Input.h"
#include "platform/recording/Recording.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"

namespace {

using recording::Op;

// The cell of row `row` (1 to 32) of the current pattern, as one character text.
Text Cell(const Text& column, int32_t row) { return TextSlice(column, patternBaseRow + row - 1, patternBaseRow + row); }

// Counts the PlayOnChannel calls in a recorded trace. The volume-column cases expect 0, and the
// Standby preview of one note expects 2.
int32_t PlaysIn(const std::vector<recording::Call>& trace) {
  int32_t plays = 0;
  for (const recording::Call& call : trace) plays += call.op == Op::PlayOnChannel ? 1 : 0;
  return plays;
}

// Stands in for any sample the data folder does not hold, so that a trigger starts it.
void EnsureSounds() {
  // Only null refs are replaced, so a sample loaded from the data folder is kept. Every one of the
  // seven refs then holds a sound, so a note preview can start a play.
  for (SoundRef* sound : {&rampSound, &rampBSound, &rampCSound, &sawSound, &fxSound, &triangleSound, &noiseSound}) {
    if (!*sound) *sound = std::make_shared<c_Sound>();
  }
}

// SetUp runs one update after start-up. Tests that never call EnterEditing therefore run in the
// start state, which StandbyPreviewsWithoutWriting treats as Standby.
class PatternEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    EnsureSounds();
    harness::Update();
  }
  // Space and one update switch into Editing. The ASSERT_EQ sits in a helper, so a failure only
  // leaves this helper and the calling test goes on.
  static void EnterEditing() {
    harness::Press(KEY_SPACE);
    harness::Update();
    ASSERT_EQ(playState, Editing);
  }
  // Each character gets its own update, so its edit, cursor move and preview are done before the
  // test reads any state.
  static void TypeOne(int32_t code) {
    harness::Type(code);
    harness::Update();
  }
};

// ReplaceCharAt counts from 1: position 1 is the first character and 3 the last of "abc". A longer
// replacement grows the text and an empty one removes the character. HexDigitText gives one hex
// digit only for 0 to 15; 16 and -1 come back as decimal text.
TEST(CellEditTest, ReplaceCharAtAndHexDigitText) {
  EXPECT_EQ(ReplaceCharAt(Text(u"abc"), 1, Text(u"X")), Text(u"Xbc"));
  EXPECT_EQ(ReplaceCharAt(Text(u"abc"), 3, Text(u"X")), Text(u"abX"));
  EXPECT_EQ(ReplaceCharAt(Text(u"abc"), 2, Text(u"XY")), Text(u"aXYc"));
  EXPECT_EQ(ReplaceCharAt(Text(u"abc"), 2, Text()), Text(u"ac"));

  const std::vector<std::pair<int32_t, const char16_t*>> hex = {
      {0, u"0"}, {1, u"1"}, {9, u"9"}, {10, u"A"}, {12, u"C"}, {15, u"F"}, {16, u"16"}, {-1, u"-1"}};
  for (const auto& [n, text] : hex) EXPECT_EQ(HexDigitText(n), Text(text)) << n;
}

// On a 4-character column, positions 0, -1, 5 and 100, an empty text and a two-character text all
// leave the same Identity. The column is not even copied. Only position 4, the last character, is
// written.
TEST(CellEditTest, WriteCellNeverChangesAColumnsLength) {
  Text column(u"....");
  const void* before = column.Identity();
  for (const int32_t position : {0, -1, 5, 100}) WriteCell(column, position, Text(u"y"));
  WriteCell(column, 2, Text());
  WriteCell(column, 2, Text(u"ab"));
  EXPECT_EQ(column.Identity(), before);
  WriteCell(column, 4, Text(u"y"));
  EXPECT_EQ(column, Text(u"...y"));
}

// One key per case. volumeBefore is the channel's volume cell before typing: a real note turns "0"
// into "8" but keeps any other digit. snapshot says whether historyIndex must advance by one.
struct NoteCase {
  int32_t typed;
  const char16_t* volumeBefore;
  // Expected afterwards; nullptr note means nothing written.
  const char16_t* note;
  const char16_t* instrument;
  const char16_t* octave;
  const char16_t* volume;
  const char16_t* lastKey;
  bool snapshot;
};

TEST_F(PatternEntryTest, NoteColumnInEditing) {
  // The marks '.', '+', '#' and '-' are written and move the cursor, but they take no history
  // snapshot and leave lastNoteKey at "q". Rejected keys, including uppercase 'Y', write nothing.
  const std::vector<NoteCase> cases = {
      {u'y', u"0", u"y", u"1", u"2", u"8", u"y", true},
      {u'y', u"5", u"y", u"1", u"2", u"5", u"y", true},
      {u'p', u"F", u"p", u"1", u"2", u"F", u"p", true},
      {u'<', u"0", u"<", u"1", u"2", u"8", u"<", true},
      {u'a', u"0", u"a", u"1", u"2", u"8", u"a", true},
      {u'{', u"0", u"{", u"1", u"2", u"8", u"{", true},
      {u'~', u"0", u"~", u"1", u"2", u"8", u"~", true},
      {u'/', u"0", u"/", u"1", u"2", u"8", u"/", true},
      {u'.', u"0", u".", u"0", u"0", u"0", u"q", false},
      {u'+', u"3", u"+", u"0", u"0", u"3", u"q", false},
      {u'#', u"0", u"#", u"0", u"0", u"0", u"q", false},
      {u'-', u"0", u"-", u"0", u"0", u"0", u"q", false},
      {127, u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u'Y', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u'=', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u' ', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u'"', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u',', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {u'`', u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
      {0xFC, u"0", nullptr, nullptr, nullptr, u"0", u"q", false},
  };
  // Column 3 is channel 2's note column (odd columns are notes, channel = (column + 1) / 2).
  EnterEditing();
  cursorColumn = 3;  // channel 2
  for (const NoteCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed " << c.typed);
    // Row 5 is rebuilt before every case so the cases do not depend on each other. ReplaceCharAt
    // at 5 is index 4, which equals Cell row 5 only while patternBaseRow is 0 after start-up.
    cursorRow = 5;
    lastNoteKey = Text(u"q");
    noteColumn[2] = ReplaceCharAt(noteColumn[2], 5, Text(u"."));
    instrumentColumn[2] = ReplaceCharAt(instrumentColumn[2], 5, Text(u"0"));
    octaveColumn[2] = ReplaceCharAt(octaveColumn[2], 5, Text(u"0"));
    volumeColumn[2] = ReplaceCharAt(volumeColumn[2], 5, Text(c.volumeBefore));
    const int32_t historyBefore = historyIndex;

    TypeOne(c.typed);

    const bool written = c.note != nullptr;
    EXPECT_EQ(Cell(noteColumn[2], 5), Text(written ? c.note : u"."));
    EXPECT_EQ(Cell(instrumentColumn[2], 5), Text(written ? c.instrument : u"0"));
    EXPECT_EQ(Cell(octaveColumn[2], 5), Text(written ? c.octave : u"0"));
    EXPECT_EQ(Cell(volumeColumn[2], 5), Text(c.volume));
    EXPECT_EQ(lastNoteKey, Text(c.lastKey));
    // The cursor moves down only when something was written.
    EXPECT_EQ(cursorRow, written ? 6 : 5);
    EXPECT_EQ(historyIndex, c.snapshot ? historyBefore + 1 : historyBefore);
    // No entry may change any column's length.
    for (int32_t k = 0; k < kColumnStringCount; ++k) EXPECT_EQ(ColumnByIndex(k).Length(), ColumnLength);
  }
}

// "5" is a volume digit and also a note-column character: each column writes it into its
// own channel and no other.
TEST_F(PatternEntryTest, EachColumnWritesIntoItsOwnChannel) {
  EnterEditing();
  for (int32_t column = 1; column <= 8; ++column) {
    SCOPED_TRACE(testing::Message() << "column " << column);
    // Row equals column, so each of the eight writes lands on its own row. There all four channels
    // are checked: a note-column '5' also sets volume 8, while a volume-column '5' writes no note.
    const bool isNote = column % 2 == 1;
    const int32_t channel = (column + 1) / 2;
    cursorColumn = column;
    cursorRow = column;
    TypeOne(u'5');
    for (int32_t c = 1; c <= 4; ++c) {
      const bool here = c == channel;
      EXPECT_EQ(Cell(noteColumn[c], column), Text(here && isNote ? u"5" : u".")) << "channel " << c;
      EXPECT_EQ(Cell(volumeColumn[c], column), Text(here ? (isNote ? u"8" : u"5") : u"0")) << "channel " << c;
    }
  }
}

// The envelope starts again with every real note; marks leave it running.
TEST_F(PatternEntryTest, ARealNoteInEditingRestartsThePreview) {
  // 'q' starts the preview envelope and twelve updates raise its decay. The next real note must
  // bring it back to the starting value.
  EnterEditing();
  TypeOne(u'q');
  const float decay = previewEnvelopeDecay;
  harness::Updates(12);
  ASSERT_GT(previewEnvelopeDecay, decay);
  TypeOne(u'w');
  EXPECT_EQ(previewEnvelopeDecay, decay);
}

TEST_F(PatternEntryTest, InstrumentAndOctaveCellsTakeTheCurrentValues) {
  // Instrument 12 is stored as the hex digit "C", and octave 3 as "3".
  currentInstrument = 12;
  currentOctave = 3;
  EnterEditing();
  TypeOne(u'e');
  EXPECT_EQ(Cell(noteColumn[1], 1), Text(u"e"));
  EXPECT_EQ(Cell(instrumentColumn[1], 1), Text(u"C"));
  EXPECT_EQ(Cell(octaveColumn[1], 1), Text(u"3"));
}

TEST_F(PatternEntryTest, VolumeColumn) {
  struct Case {
    int32_t typed;
    const char16_t* written;  // nullptr: nothing written, cursor stays
  };
  // Only 0 to 9 and lowercase a to f are taken, and letters are stored uppercase ('a' becomes
  // "A"). Volume entry must never start a play or touch the note column.
  const std::vector<Case> cases = {
      {u'0', u"0"}, {u'5', u"5"}, {u'9', u"9"}, {u'a', u"A"},     {u'f', u"F"},     {u'A', nullptr},
      {u'F', nullptr}, {u'g', nullptr}, {u'y', nullptr}, {127, nullptr}, {u' ', nullptr},
  };
  EnterEditing();
  cursorColumn = 8;  // channel 4
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed " << c.typed);
    cursorRow = 7;
    volumeColumn[4] = ReplaceCharAt(volumeColumn[4], 7, Text(u"3"));
    recording::ClearTrace();
    TypeOne(c.typed);
    EXPECT_EQ(Cell(volumeColumn[4], 7), Text(c.written != nullptr ? c.written : u"3"));
    EXPECT_EQ(cursorRow, c.written != nullptr ? 8 : 7);
    EXPECT_EQ(PlaysIn(recording::Trace()), 0);
    EXPECT_EQ(Cell(noteColumn[4], 7), Text(u"."));
  }
}

// Identities are compared, so even copying an unchanged column would fail. The volume digit in
// column 2 comes first to show it writes nothing before the note preview.
TEST_F(PatternEntryTest, StandbyPreviewsWithoutWriting) {
  std::vector<const void*> before;
  for (int32_t k = 0; k < kColumnStringCount; ++k) before.push_back(ColumnByIndex(k).Identity());

  cursorColumn = 2;
  TypeOne(u'5');  // a volume digit in Standby does nothing
  cursorColumn = 1;
  recording::ClearTrace();
  TypeOne(u'y');

  for (int32_t k = 0; k < kColumnStringCount; ++k) EXPECT_EQ(ColumnByIndex(k).Identity(), before[k]) << k;
  EXPECT_EQ(cursorRow, 1);
  EXPECT_EQ(lastNoteKey, Text(u"y"));
  EXPECT_EQ(PlaysIn(recording::Trace()), 2);
}

// The layout switch toggles, so it is clicked only when the current layout differs from the case.
// With US, y and z swap in either case; with DE, uppercase 'Y' is rejected.
TEST_F(PatternEntryTest, UsLayoutSwapsYAndZ) {
  struct Case {
    bool us;
    int32_t typed;
    const char16_t* written;
  };
  const std::vector<Case> cases = {
      {false, u'y', u"y"}, {false, u'z', u"z"}, {false, u'Y', u"."}, {true, u'y', u"z"},
      {true, u'Y', u"z"},  {true, u'z', u"y"},  {true, u'Z', u"y"},  {true, u'x', u"x"},
  };
  EnterEditing();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.us ? "US " : "DE ") << c.typed);
    if ((keyboardLayoutIndex == 1) != c.us) {
      harness::Click(540, 450);  // the layout switch
      harness::Update();
    }
    ASSERT_EQ(keyboardLayoutIndex, c.us ? 1 : 0);
    cursorRow = 9;
    noteColumn[1] = ReplaceCharAt(noteColumn[1], 9, Text(u"."));
    TypeOne(c.typed);
    EXPECT_EQ(Cell(noteColumn[1], 9), Text(c.written));
  }
}

// A write on row 32 leaves cursorRow at 33 for the rest of that update, and the next update wraps
// it to 1. 'c' is a note in column 1 and the volume "C" in column 2. Index 32, the first row of
// the next pattern, stays blank.
TEST_F(PatternEntryTest, EntryOnTheLastRowLeavesRow33UntilTheNextUpdate) {
  EnterEditing();
  for (const int32_t column : {1, 2}) {
    cursorColumn = column;
    cursorRow = 32;
    TypeOne(u'c');
    EXPECT_EQ(cursorRow, 33) << "column " << column;
    const Text& written = column == 1 ? noteColumn[1] : volumeColumn[1];
    EXPECT_EQ(TextSlice(written, 31, 32), Text(column == 1 ? u"c" : u"C"));
    EXPECT_EQ(TextSlice(written, 32, 33), Text(column == 1 ? u"." : u"0"));
    harness::Update();
    EXPECT_EQ(cursorRow, 1);
  }
}

// The page-down and the note share one update. The note lands at 7 * 32 = 224, so the new pattern
// base is already set when the character is handled.
TEST_F(PatternEntryTest, PageDownThenANoteWritesIntoTheNewPattern) {
  orderList[1] = 7;
  EnterEditing();
  harness::Press(KEY_PAGEDOWN);
  TypeOne(u'w');
  EXPECT_EQ(TextSlice(noteColumn[1], 7 * 32, 7 * 32 + 1), Text(u"w"));
  EXPECT_EQ(TextSlice(noteColumn[1], 0, 1), Text(u"."));
}

// The k % 4 == 1 test picks channel 2's four columns. Untouched columns keep their texts, and the
// new history entry holds the very same texts as the columns.
TEST_F(PatternEntryTest, ANoteMakesNewTextsOnlyForTheColumnsItWritesAndTheSnapshotSharesThem) {
  EnterEditing();
  cursorColumn = 3;  // channel 2
  std::vector<const void*> before;
  for (int32_t k = 0; k < kColumnStringCount; ++k) before.push_back(ColumnByIndex(k).Identity());

  TypeOne(u'y');

  // Notes, volumes, instruments and octaves of channel 2 are k = 1, 5, 9, 13.
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    const bool written = k % 4 == 1;
    EXPECT_EQ(ColumnByIndex(k).Identity() != before[k], written) << "column " << k;
    EXPECT_EQ(editHistory[k][historyIndex].Identity(), ColumnByIndex(k).Identity()) << "column " << k;
  }
}

// Position 1 names pattern 300, so the base becomes 300 * 32 = 9600, past every column. Typing
// there must write nothing.
TEST_F(PatternEntryTest, CellsOutsideTheColumnsAreNotWritten) {
  // An odd song file: a position naming a pattern past the columns, and a short column.
  orderList[1] = 300;
  noteColumn[2] = TextRepeat(u'.', 40);
  EnterEditing();
  harness::Press(KEY_PAGEDOWN);
  TypeOne(u'y');
  ASSERT_EQ(patternBaseRow, 300 * 32);
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    if (k == 1) continue;  // the short column
    EXPECT_EQ(ColumnByIndex(k).Length(), ColumnLength) << k;
  }

  harness::Press(KEY_PAGEUP);
  harness::Press(KEY_PAGEUP);
  harness::Update();
  // After the updates the base is 32. Row 8 is index 39, the last unit of the 40-unit column, and
  // gets the 'y'. Rows 9 and 32 are indices 40 and 63, past the end, so the length must stay 40.
  orderList[0] = 1;  // pattern 1: rows 9 to 32 lie past the short column
  harness::Update();
  cursorColumn = 3;
  for (const int32_t row : {8, 9, 32}) {
    cursorRow = row;
    TypeOne(u'y');
    EXPECT_EQ(noteColumn[2].Length(), 40) << "row " << row;
  }
  EXPECT_EQ(TextSlice(noteColumn[2], 39, 40), Text(u"y"));
}

}  // namespace

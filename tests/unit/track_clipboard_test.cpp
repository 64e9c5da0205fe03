// Copying one channel's 32 rows of the current pattern and pasting them elsewhere.
#include <gtest/gtest.h>

#include <vector>

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "platform/Input.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"

namespace {

Text Rows(const Text& column, int32_t pattern) { return TextSlice(column, pattern * 32, pattern * 32 + 32); }

// A recognisable track in pattern 0 of channel 1: every cell of its four columns differs
// from the blank song, and rows differ from each other.
void FillChannelOneOfPatternZero() {
  const Text notes(u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p<+#");
  const Text digits(u"123456789ABCDEF123456789ABCDEF12");
  const Text octaves(u"12312312312312312312312312312312");
  noteColumn[1] = TextConcat(notes, TextSlice(noteColumn[1], 32));
  volumeColumn[1] = TextConcat(digits, TextSlice(volumeColumn[1], 32));
  instrumentColumn[1] = TextConcat(TextSlice(digits, 1), TextConcat(Text(u"1"), TextSlice(instrumentColumn[1], 32)));
  octaveColumn[1] = TextConcat(octaves, TextSlice(octaveColumn[1], 32));
}

void ExpectSameTrack(int32_t channelA, int32_t patternA, int32_t channelB, int32_t patternB) {
  EXPECT_EQ(Rows(noteColumn[channelA], patternA), Rows(noteColumn[channelB], patternB));
  EXPECT_EQ(Rows(volumeColumn[channelA], patternA), Rows(volumeColumn[channelB], patternB));
  EXPECT_EQ(Rows(instrumentColumn[channelA], patternA), Rows(instrumentColumn[channelB], patternB));
  EXPECT_EQ(Rows(octaveColumn[channelA], patternA), Rows(octaveColumn[channelB], patternB));
}

void ExpectColumnsKeepTheirLength() {
  for (int32_t k = 0; k < kColumnStringCount; ++k) EXPECT_EQ(ColumnByIndex(k).Length(), ColumnLength) << k;
}

class TrackClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    harness::Update();
    FillChannelOneOfPatternZero();
  }
};

TEST_F(TrackClipboardTest, CopyToAnotherChannel) {
  cursorColumn = 1;
  harness::Press(KEY_F9);
  harness::Update();
  EXPECT_EQ(clipboardNotes, Rows(noteColumn[1], 0));
  EXPECT_EQ(clipboardOctaves, Rows(octaveColumn[1], 0));

  harness::Press(KEY_TAB);  // to channel 2's note column, before the paste of this update
  harness::Press(KEY_F10);
  harness::Update();
  ASSERT_EQ(cursorColumn, 3);
  ExpectSameTrack(1, 0, 2, 0);
  // Nothing outside the 32 rows of channel 2 changed.
  EXPECT_EQ(TextSlice(noteColumn[2], 32), TextRepeat(u'.', ColumnLength - 32));
  EXPECT_EQ(Rows(noteColumn[3], 0), TextRepeat(u'.', 32));
  ExpectColumnsKeepTheirLength();
}

TEST_F(TrackClipboardTest, CopyToAnotherPatternOfTheSameChannel) {
  orderList[1] = 5;
  cursorColumn = 2;  // the volume column selects the same channel
  harness::Press(KEY_F9);
  harness::Update();
  harness::Press(KEY_PAGEDOWN);
  harness::Press(KEY_F10);
  harness::Update();
  ASSERT_EQ(patternBaseRow, 5 * 32);
  ExpectSameTrack(1, 0, 1, 5);
  ExpectColumnsKeepTheirLength();
}

TEST_F(TrackClipboardTest, ButtonsAndTheLineBetweenTheirHalves) {
  struct Case {
    float x, y;
    bool copies, pastes;
  };
  const std::vector<Case> cases = {
      {540, 370, true, false}, {600, 370, true, false}, {570, 370, false, false}, {540, 361, false, false},
      {540, 390, false, true}, {600, 390, false, true}, {570, 390, false, false}, {624, 390, false, false},
      // Just inside the outer corners of both halves.
      {517, 362, true, false}, {623, 376, true, false}, {517, 382, false, true}, {623, 396, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "click at " << c.x << ", " << c.y);
    clipboardNotes = clipboardVolumes = clipboardInstruments = clipboardOctaves = Text(u"<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<");
    cursorColumn = c.pastes ? 5 : 1;  // pastes land on channel 3
    const Text before = noteColumn[3];
    harness::Click(c.x, c.y);
    harness::Update();
    EXPECT_EQ(clipboardNotes == Rows(noteColumn[1], 0), c.copies);
    EXPECT_EQ(Rows(noteColumn[3], 0) == TextRepeat(u'<', 32), c.pastes);
    noteColumn[3] = before;
  }
}

TEST_F(TrackClipboardTest, CopyAndPasteInOneUpdateLeaveThePatternAsItWas) {
  // The clipboard holds channel 2's blank track, so a paste that ran before the copy
  // would blank channel 1.
  cursorColumn = 3;
  harness::Press(KEY_F9);
  harness::Update();
  ASSERT_EQ(clipboardNotes, TextRepeat(u'.', 32));

  cursorColumn = 1;
  const Text notes = noteColumn[1];
  const Text volumes = volumeColumn[1];
  harness::Press(KEY_F9);
  harness::Press(KEY_F10);
  harness::Update();
  EXPECT_EQ(noteColumn[1], notes);
  EXPECT_EQ(volumeColumn[1], volumes);
  EXPECT_EQ(clipboardNotes, Rows(notes, 0));
}

// A volume digit typed with F9 is in the copy; a note typed with F10 is written over the
// pasted rows.
TEST_F(TrackClipboardTest, EntryOfTheSameUpdateGoesInBeforeTheCopyAndAfterThePaste) {
  harness::Press(KEY_SPACE);
  harness::Update();
  ASSERT_EQ(playState, Editing);
  cursorColumn = 2;
  harness::Type(u'5');
  harness::Press(KEY_F9);
  harness::Update();
  EXPECT_EQ(clipboardVolumes.At(0), u'5');

  cursorColumn = 3;  // channel 2, blank: the clipboard holds nothing of the note typed below
  harness::Press(KEY_F9);
  harness::Update();
  cursorColumn = 1;
  cursorRow = 1;
  harness::Type(u'q');
  harness::Press(KEY_F10);
  harness::Update();
  EXPECT_EQ(Rows(noteColumn[1], 0), TextConcat(Text(u"q"), TextRepeat(u'.', 31)));
  EXPECT_EQ(editHistory[0][historyIndex], noteColumn[1]);
}

TEST_F(TrackClipboardTest, PasteBeforeAnyCopyDoesNothing) {
  std::vector<const void*> before;
  for (int32_t k = 0; k < kColumnStringCount; ++k) before.push_back(ColumnByIndex(k).Identity());
  harness::Press(KEY_F10);
  harness::Update();
  for (int32_t k = 0; k < kColumnStringCount; ++k) EXPECT_EQ(ColumnByIndex(k).Identity(), before[k]) << k;
  ExpectColumnsKeepTheirLength();
}

TEST_F(TrackClipboardTest, PasteWorksInBothEditorStatesAndTakesNoSnapshot) {
  harness::Press(KEY_F9);
  harness::Update();
  for (const int32_t state : {Standby, Editing}) {
    if (playState != state) {
      harness::Press(KEY_SPACE);
      harness::Update();
    }
    ASSERT_EQ(playState, state);
    cursorColumn = 7;
    octaveColumn[4] = TextRepeat(u'0', ColumnLength);
    const int32_t history = historyIndex;
    harness::Press(KEY_F10);
    harness::Update();
    EXPECT_EQ(Rows(octaveColumn[4], 0), Rows(octaveColumn[1], 0)) << "state " << state;
    EXPECT_EQ(historyIndex, history);
    EXPECT_EQ(cursorRow, 1);
  }
}

TEST_F(TrackClipboardTest, CopyAndPasteWorkWhileBothNamesAreTyped) {
  editingFileName = 1;
  editingInstrumentDescription = 1;
  harness::Press(KEY_F9);
  harness::Update();
  cursorColumn = 3;
  harness::Press(KEY_F10);
  harness::Update();
  ExpectSameTrack(1, 0, 2, 0);
}

TEST_F(TrackClipboardTest, CopyFromPastTheColumnsPastesNothingItDoesNotHave) {
  // A position whose pattern lies past the columns (an odd song file) copies empty texts.
  orderList[1] = 300;
  harness::Press(KEY_PAGEDOWN);
  harness::Press(KEY_F9);
  harness::Update();
  EXPECT_EQ(clipboardNotes, Text());
  harness::Press(KEY_PAGEUP);
  harness::Press(KEY_F10);
  harness::Update();
  ExpectColumnsKeepTheirLength();
  EXPECT_EQ(Rows(noteColumn[1], 0), Text(u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p<+#"));
  // And the pasting into such a position leaves every column its length.
  harness::Press(KEY_F9);
  harness::Update();
  orderList[1] = 300;  // the spinner had brought it into range
  harness::Press(KEY_PAGEDOWN);
  harness::Press(KEY_F10);
  harness::Update();
  ExpectColumnsKeepTheirLength();
}

}  // namespace

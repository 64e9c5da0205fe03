#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "platform/Files.h"
#include "editor/EditorState.h"
#include "editor/UndoHistory.h"
#include "tests/support/AppHarness.h"

namespace {

// The undo button.
void ClickUndo() {
  harness::Click(597, 346);
  harness::Update();
}

// A column with one cell changed: a new text, as every edit makes one.
Text WithCell(const Text& column, int32_t cell, char16_t c) {
  std::u16string units = column.Units();
  units[static_cast<size_t>(cell)] = c;
  return Text(std::move(units));
}

// What the pattern entry does for a real note: note, instrument, octave cells, then the
// snapshot.
void EnterNote(int32_t channel, int32_t cell, char16_t key) {
  noteColumn[channel] = WithCell(noteColumn[channel], cell, key);
  instrumentColumn[channel] = WithCell(instrumentColumn[channel], cell, u'1');
  octaveColumn[channel] = WithCell(octaveColumn[channel], cell, u'2');
  PushUndo();
}

char16_t NoteAt(int32_t channel, int32_t cell) { return noteColumn[channel].At(cell); }

class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override { harness::StartApp(); }
};

TEST_F(UndoTest, UndoAtStartRestoresTheBlankSongAndLosesVolumeDigits) {
  const Text blankVolumes = volumeColumn[2];
  volumeColumn[2] = WithCell(volumeColumn[2], 5, u'8');
  ClickUndo();
  EXPECT_EQ(historyIndex, 0);
  EXPECT_EQ(volumeColumn[2].Identity(), blankVolumes.Identity());
  EXPECT_EQ(volumeColumn[2].At(5), u'0');
}

TEST_F(UndoTest, EachUndoGoesOneSnapshotBackDownToTheBlankSong) {
  EnterNote(1, 0, u'q');  // A
  EnterNote(1, 1, u'w');  // B
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 0), u'q');
  EXPECT_EQ(NoteAt(1, 1), u'.');
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 0), u'.');
  EXPECT_EQ(historyIndex, 0);
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 0), u'.');
  EXPECT_EQ(historyIndex, 0);
}

TEST_F(UndoTest, ANoteAfterAnUndoReplacesTheSnapshotUndone) {
  EnterNote(1, 0, u'q');  // A
  EnterNote(1, 1, u'w');  // B
  ClickUndo();
  EnterNote(3, 2, u'e');  // C replaces B
  EXPECT_EQ(historyIndex, 2);
  EXPECT_EQ(editHistory[0][2].At(1), u'.') << "B's snapshot is still in its slot";
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 0), u'q');
  EXPECT_EQ(NoteAt(1, 1), u'.');
  EXPECT_EQ(NoteAt(3, 2), u'.');
}

TEST_F(UndoTest, TheThirtySecondPushWrapsToSlotZeroAndOlderSnapshotsAreLost) {
  for (int32_t n = 0; n < 32; ++n) EnterNote(1, n, u'q');
  EXPECT_EQ(historyIndex, 0);
  noteColumn[1] = WithCell(noteColumn[1], 100, u'z');  // a change no snapshot holds
  ClickUndo();
  EXPECT_EQ(historyIndex, 0);
  EXPECT_EQ(NoteAt(1, 31), u'q') << "slot 0 holds the 32nd entry";
  EXPECT_EQ(NoteAt(1, 100), u'.');
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 31), u'q') << "no older snapshot can be reached";
}

TEST_F(UndoTest, SnapshotsShareTheColumnTexts) {
  // Channel 4 writes the last of the sixteen columns, so a loop that stops short shows.
  const Text blankOctaves = octaveColumn[1];
  EnterNote(4, 0, u'q');
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    EXPECT_EQ(editHistory[k][1].Identity(), ColumnByIndex(k).Identity()) << "column " << k;
  }
  // Columns the note did not touch are the very texts of the blank song.
  EXPECT_EQ(editHistory[12][1].Identity(), blankOctaves.Identity());
  EXPECT_EQ(editHistory[12][1].Identity(), editHistory[12][0].Identity());
  // A restore makes the columns share the slot's texts.
  EnterNote(4, 1, u'w');
  ClickUndo();
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    EXPECT_EQ(ColumnByIndex(k).Identity(), editHistory[k][1].Identity()) << "column " << k;
  }
}

TEST_F(UndoTest, UndoAfterALoadRestoresOnlyThePatternColumns) {
  EnterNote(1, 0, u'q');
  EnterNote(1, 1, u'w');
  // A song of its own: every column, the order list, the speed differ.
  const IntArray ownOrder = orderList;
  const int32_t ownSpeed = songSpeed;
  const Text ownColumns[2] = {noteColumn[1], volumeColumn[1]};
  for (int32_t k = 0; k < kColumnStringCount; ++k) ColumnByIndex(k) = TextRepeat(k < 4 ? u'c' : u'3', ColumnLength);
  orderList = NewIntArray(OrderListLength);
  orderList[0] = 9;
  songSpeed = 7;
  recording::QueueAskOkCancelAnswer(true);
  ASSERT_EQ(SaveSong(Text(u"zarn_undo_test_load")).ToUtf8(), "File Saved...");
  orderList = ownOrder;
  songSpeed = ownSpeed;
  noteColumn[1] = ownColumns[0];
  volumeColumn[1] = ownColumns[1];

  const std::string path = DataFolder() + "/songs/zarn_undo_test_load";
  recording::QueueChooseFileAnswer(TextFromUtf8(path));
  harness::Press(KEY_F12);
  harness::Update();
  std::remove(path.c_str());
  ASSERT_EQ(statusText.ToUtf8(), "File Loaded...");
  ASSERT_EQ(NoteAt(1, 1), u'c');
  ClickUndo();
  EXPECT_EQ(NoteAt(1, 0), u'q');
  EXPECT_EQ(NoteAt(1, 1), u'.');
  EXPECT_EQ(volumeColumn[1].At(0), u'0');
  EXPECT_EQ(orderList[0], 9);
  EXPECT_EQ(songSpeed, 7);
}

TEST_F(UndoTest, UndoWorksWhilePlaying) {
  EnterNote(1, 0, u'q');
  EnterNote(1, 1, u'w');
  harness::Press(KEY_F2);
  harness::Update();
  ASSERT_EQ(playState, Playing);
  ClickUndo();
  EXPECT_EQ(playState, Playing);
  EXPECT_EQ(NoteAt(1, 1), u'.');
  EXPECT_EQ(NoteAt(1, 0), u'q');
}

TEST_F(UndoTest, UndoButtonEdgesDoNothing) {
  EnterNote(1, 0, u'q');
  // The undo button: 570 < px < 624, 338 < py < 354.
  const float points[][2] = {{570, 346}, {624, 346}, {597, 338}, {597, 354}};
  for (const auto& p : points) {
    harness::Click(p[0], p[1]);
    harness::Update();
    EXPECT_EQ(historyIndex, 1) << p[0] << "," << p[1];
    EXPECT_EQ(NoteAt(1, 0), u'q');
  }
}

}  // namespace

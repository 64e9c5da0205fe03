#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "editor/EditorState.h"
#include "platform/Files.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TraceQueries.h"

namespace {

using harness::Press;
using harness::Update;

using harness::VoiceStops;

std::vector<int32_t> OrderHead(int32_t n) {
  std::vector<int32_t> v;
  for (int32_t j = 0; j < n; ++j) v.push_back(orderList[j]);
  return v;
}

class EditorCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    recording::ClearTrace();
  }
};

TEST_F(EditorCommandsTest, CursorColumnMovesAndWraps) {
  struct Case {
    const char* what;
    int32_t from;
    std::vector<int32_t> keys;
    int32_t to;
    int32_t stops;
  };
  const Case cases[] = {
      {"TAB from 1", 1, {KEY_TAB}, 3, 1},
      {"TAB from 7", 7, {KEY_TAB}, 1, 1},
      {"TAB from 8", 8, {KEY_TAB}, 1, 1},
      {"RIGHT from 8", 8, {KEY_RIGHT}, 1, 1},
      {"LEFT from 1", 1, {KEY_LEFT}, 8, 1},
      {"LEFT from 5", 5, {KEY_LEFT}, 4, 1},
      {"TAB with LEFT", 3, {KEY_TAB, KEY_LEFT}, 4, 2},
      {"TAB, RIGHT and LEFT from 7", 7, {KEY_TAB, KEY_RIGHT, KEY_LEFT}, 1, 3},
      {"no key", 6, {}, 6, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    cursorColumn = c.from;
    for (int32_t key : c.keys) Press(key);
    Update();
    EXPECT_EQ(cursorColumn, c.to) << c.what;
    EXPECT_EQ(VoiceStops(), c.stops) << c.what;
  }
}

TEST_F(EditorCommandsTest, CursorRowPressesWrap) {
  struct Case {
    const char* what;
    int32_t from;
    std::vector<int32_t> keys;
    int32_t to;
  };
  const Case cases[] = {
      {"UP on 1", 1, {KEY_UP}, 32},   {"DOWN on 32", 32, {KEY_DOWN}, 1},
      {"UP and DOWN", 5, {KEY_UP, KEY_DOWN}, 5}, {"DOWN on 5", 5, {KEY_DOWN}, 6},
      {"DOWN on 33, after an entry on 32", 33, {KEY_DOWN}, 1},
      {"33 with no key", 33, {}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    cursorRow = c.from;
    for (int32_t key : c.keys) Press(key);
    Update();
    EXPECT_EQ(cursorRow, c.to) << c.what;
  }
}

TEST_F(EditorCommandsTest, AHeldKeyRepeatsFromItsThirteenthUpdate) {
  struct Case {
    int32_t key;
    int32_t updates;
    int32_t to;
  };
  const Case cases[] = {
      {KEY_DOWN, 1, 11}, {KEY_DOWN, 12, 11}, {KEY_DOWN, 13, 12}, {KEY_DOWN, 14, 13}, {KEY_UP, 13, 8}, {KEY_UP, 14, 7},
  };
  for (const Case& c : cases) {
    SetUp();
    cursorRow = 10;
    harness::Hold(c.key);
    harness::Updates(c.updates);
    harness::Release(c.key);
    EXPECT_EQ(cursorRow, c.to) << c.key << " held " << c.updates;
  }
  // Releasing starts the count again.
  SetUp();
  cursorRow = 10;
  harness::Hold(KEY_DOWN);
  harness::Updates(12);
  harness::Release(KEY_DOWN);
  Update();
  EXPECT_EQ(downHeldUpdates, 0);
  harness::Hold(KEY_DOWN);
  harness::Updates(12);
  harness::Release(KEY_DOWN);
  EXPECT_EQ(cursorRow, 12);
}

TEST_F(EditorCommandsTest, PagingStopsAtBothEndsAndMovesThePatternAtOnce) {
  struct Case {
    const char* what;
    int32_t from;
    int32_t key;
    int32_t to;
  };
  const Case cases[] = {
      {"PAGE UP at 0", 0, KEY_PAGEUP, 0},      {"PAGE DOWN at 255", 255, KEY_PAGEDOWN, 255},
      {"PAGE UP at 4", 4, KEY_PAGEUP, 3},      {"PAGE DOWN at 4", 4, KEY_PAGEDOWN, 5},
      {"PAGE UP at 1", 1, KEY_PAGEUP, 0},      {"PAGE DOWN at 254", 254, KEY_PAGEDOWN, 255},
      {"PAGE DOWN beyond the song length", 1, KEY_PAGEDOWN, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = j % 7 + 1;
    songPosition = c.from;
    Press(c.key);
    Update();
    EXPECT_EQ(songPosition, c.to) << c.what;
    EXPECT_EQ(patternBaseRow, orderList[c.to] * 32) << c.what;
  }
  // Both in one update: back and forth.
  SetUp();
  songPosition = 4;
  Press(KEY_PAGEUP);
  Press(KEY_PAGEDOWN);
  Update();
  EXPECT_EQ(songPosition, 4);
}

// Paging moves the pattern before the note of the same update is written; home and load
// do not, so that note lands in the pattern the cursor bar stood in.
TEST_F(EditorCommandsTest, ANoteTypedWithAPositionCommandGoesWhereThePatternBaseSays) {
  struct Case {
    const char* what;
    bool homeClick;
    int32_t key;
    int32_t cellPattern;
  };
  const Case cases[] = {
      {"PAGE DOWN", false, KEY_PAGEDOWN, 7},
      {"PAGE UP", false, KEY_PAGEUP, 2},
      {"home button", true, 0, 5},
      {"F12", false, KEY_F12, 5},
  };
  for (const Case& c : cases) {
    SetUp();
    orderList[0] = 2;
    orderList[1] = 5;
    orderList[2] = 7;
    songPosition = 1;
    Press(KEY_SPACE);
    Update();
    ASSERT_EQ(playState, Editing);
    if (c.homeClick) {
      harness::Click(597, 328);
    } else {
      Press(c.key);
    }
    harness::Type(u'q');
    Update();
    EXPECT_EQ(noteColumn[1].At(c.cellPattern * 32), u'q') << c.what;
  }
}

// Paging reads what home, load and the order-list keys of the same update have done.
TEST_F(EditorCommandsTest, PagingFollowsTheOtherPositionCommandsOfItsUpdate) {
  struct Case {
    const char* what;
    bool homeClick;
    int32_t key;
    int32_t position;
    int32_t pattern;
  };
  // The list starts 10, 11, 12, 13, 14, ... and the position is 2.
  const Case cases[] = {
      {"home button", true, 0, 1, 11},
      {"F12", false, KEY_F12, 1, 11},
      {"BACKSPACE", false, KEY_BACKSPACE, 3, 14},
      {"INSERT", false, KEY_INSERT, 3, 12},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = (10 + j) % 200;
    songPosition = 2;
    Update();
    if (c.homeClick) {
      harness::Click(597, 328);
    } else {
      Press(c.key);
    }
    Press(KEY_PAGEDOWN);
    Update();
    EXPECT_EQ(songPosition, c.position) << c.what;
    EXPECT_EQ(patternBaseRow, c.pattern * 32) << c.what;
  }
}

// A loaded song can name patterns above 255; the spinner brings only the entry at the
// current position into range, so paging reaches the others.
TEST_F(EditorCommandsTest, PagingOntoAnEntryAbove255StaysInsideTheColumns) {
  orderList[1] = 300;
  orderList[2] = 65535;
  Press(KEY_SPACE);
  Update();
  ASSERT_EQ(playState, Editing);
  for (int32_t position = 1; position <= 2; ++position) {
    Press(KEY_PAGEDOWN);
    harness::Type(u'q');
    Update();
    harness::Frame();
    EXPECT_EQ(songPosition, position);
    EXPECT_EQ(orderList[position], 255) << "the spinner at the new position";
    Update();
    harness::Frame();
    EXPECT_EQ(patternBaseRow, 255 * 32);
  }
  for (int32_t k = 0; k < kColumnStringCount; ++k) EXPECT_EQ(ColumnByIndex(k).Length(), ColumnLength) << k;
}

TEST_F(EditorCommandsTest, OrderListInsertAndDelete) {
  struct Case {
    const char* what;
    int32_t position;
    std::vector<int32_t> keys;
    std::vector<int32_t> head;  // entries 0 to 5
    int32_t last;               // entry 255
  };
  // The list starts 0, 1, 2, 3, ... with 77 in entry 255.
  const Case cases[] = {
      {"INSERT at 3", 3, {KEY_INSERT}, {0, 1, 2, 0, 3, 4}, 254},
      {"INSERT at 0", 0, {KEY_INSERT}, {0, 0, 1, 2, 3, 4}, 254},
      {"BACKSPACE at 1", 1, {KEY_BACKSPACE}, {0, 2, 3, 4, 5, 6}, 0},
      {"INSERT and BACKSPACE at 2", 2, {KEY_INSERT, KEY_BACKSPACE}, {0, 1, 2, 3, 4, 5}, 0},
      {"INSERT at 255", 255, {KEY_INSERT}, {0, 1, 2, 3, 4, 5}, 0},
      {"BACKSPACE at 255", 255, {KEY_BACKSPACE}, {0, 1, 2, 3, 4, 5}, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = j;
    orderList[255] = 77;
    songPosition = c.position;
    Update();  // the pattern base of this position
    const int32_t base = patternBaseRow;
    for (int32_t key : c.keys) Press(key);
    Update();
    EXPECT_EQ(OrderHead(6), c.head) << c.what;
    EXPECT_EQ(orderList.Length(), OrderListLength) << c.what;
    EXPECT_EQ(orderList[255], c.last) << c.what;
    EXPECT_EQ(songPosition, c.position) << c.what;
    EXPECT_EQ(patternBaseRow, base) << c.what << ": not recomputed until the next update";
    EXPECT_EQ(VoiceStops(), 0) << c.what;
  }
}

TEST_F(EditorCommandsTest, OrderListKeysWaitWhileANameIsTyped) {
  for (int32_t* flag : {&editingFileName, &editingInstrumentDescription}) {
    for (int32_t key : {KEY_INSERT, KEY_BACKSPACE}) {
      SetUp();
      for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = j % 200;
      songPosition = 1;
      *flag = 1;
      Press(key);
      Update();
      EXPECT_EQ(OrderHead(4), (std::vector<int32_t>{0, 1, 2, 3})) << key;
      EXPECT_EQ(orderList[255], 55) << key;
    }
  }
  // The keys read the flags after name entry: ENTER ends the file name, and a BACKSPACE
  // of the same update both shortens the name and deletes the entry at the position.
  SetUp();
  for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = j % 200;
  songPosition = 1;
  editingFileName = 1;
  songFileName = Text(u"tune");
  Press(KEY_ENTER);
  Press(KEY_BACKSPACE);
  Update();
  EXPECT_EQ(editingFileName, 0);
  EXPECT_EQ(songFileName, Text(u"tun"));
  EXPECT_EQ(OrderHead(4), (std::vector<int32_t>{0, 2, 3, 4}));
  EXPECT_EQ(orderList[255], 0);
}

TEST_F(EditorCommandsTest, TheOtherCommandsActWhileBothNamesAreTyped) {
  struct Case {
    const char* what;
    int32_t key;  // 0: the home button
    int32_t* value;
    int32_t expected;
  };
  const Case cases[] = {
      {"TAB", KEY_TAB, &cursorColumn, 3},
      {"DOWN", KEY_DOWN, &cursorRow, 2},
      {"PAGE DOWN", KEY_PAGEDOWN, &songPosition, 3},
      {"home button", 0, &songPosition, 0},
  };
  for (const Case& c : cases) {
    SetUp();
    songPosition = 2;
    editingFileName = 1;
    editingInstrumentDescription = 1;
    if (c.key == 0) {
      harness::Click(597, 328);
    } else {
      Press(c.key);
    }
    Update();
    EXPECT_EQ(*c.value, c.expected) << c.what;
  }
}

TEST_F(EditorCommandsTest, HomeAndLoadLeaveThePatternBaseUntilTheNextUpdate) {
  struct Case {
    const char* what;
    bool click;
    float px, py;
    int32_t key;
    bool acts;
  };
  const Case cases[] = {
      {"home button", true, 597, 328, 0, true},
      {"F12", false, 0, 0, KEY_F12, true},
      {"load button", true, 414, 450, 0, true},
      {"home button edge", true, 570, 328, 0, false},
      {"between load and save", true, 441, 450, 0, false},
      // Inside the corners: the home button is 570 < x < 624, 320 < y < 336, the load
      // button 387 < x < 441, 442 < y < 458.
      {"home button top left", true, 571, 321, 0, true},
      {"home button bottom right", true, 623, 335, 0, true},
      {"load button top left", true, 388, 443, 0, true},
      {"load button bottom right", true, 440, 457, 0, true},
  };
  for (const Case& c : cases) {
    SetUp();
    orderList[0] = 1;
    orderList[2] = 5;
    songPosition = 2;
    Update();
    ASSERT_EQ(patternBaseRow, 5 * 32);
    rowInPattern = 3;  // as a stopped play could not leave it, to see it cleared
    if (c.click) {
      harness::Click(c.px, c.py);
    } else {
      Press(c.key);
    }
    Update();
    EXPECT_EQ(songPosition, c.acts ? 0 : 2) << c.what;
    EXPECT_EQ(rowInPattern, c.acts ? 0 : 3) << c.what;
    EXPECT_EQ(patternBaseRow, 5 * 32) << c.what;
    Update();
    EXPECT_EQ(patternBaseRow, (c.acts ? 1 : 5) * 32) << c.what;
  }
}

TEST_F(EditorCommandsTest, SaveAndLoadShowWhatTheFileOperationsReport) {
  // With no answer scripted the requester is cancelled.
  Press(KEY_F12);
  Update();
  EXPECT_EQ(statusText.ToUtf8(), "Loading Failed!");
  // The key is tested before the button, and together they save once.
  songFileName = Text(u"zarn_commands_test_song");
  recording::QueueAskOkCancelAnswer(false);
  Press(KEY_F11);
  harness::Click(468, 450);
  Update();
  int32_t asks = 0;
  for (const recording::DialogAsk& ask : recording::DialogAsks()) asks += ask.op == recording::Op::AskOkCancel;
  EXPECT_EQ(asks, 1);
  EXPECT_EQ(statusText.ToUtf8(), "Save Failed...");
  // The save button alone saves under the song's name; it is 441 < x < 495, 442 < y < 458.
  songFileName = Text();
  for (const auto& [x, y] : {std::pair<float, float>{468, 450}, {442, 443}, {494, 457}}) {
    statusText = Text();
    harness::Click(x, y);
    Update();
    EXPECT_EQ(statusText.ToUtf8(), "Enter a Name...") << x << ", " << y;
  }
  // The name typed in this update is saved, and a load of the same update comes after the
  // save, so its report is the one shown.
  editingFileName = 1;
  recording::ResetDialogs();
  harness::Type(u'x');
  Press(KEY_F11);
  Update();
  EXPECT_EQ(statusText.ToUtf8(), "Save Failed...");
  Update();
  EXPECT_EQ(statusText.ToUtf8(), "Save Failed...") << "the report stays while the name is still typed";
  Press(KEY_F11);
  Press(KEY_F12);
  Update();
  std::vector<recording::Op> ops;
  for (const recording::DialogAsk& ask : recording::DialogAsks()) ops.push_back(ask.op);
  EXPECT_EQ(ops, (std::vector<recording::Op>{recording::Op::AskOkCancel, recording::Op::AskOkCancel,
                                              recording::Op::ChooseFile}));
  EXPECT_EQ(statusText.ToUtf8(), "Loading Failed!");
}

// The preview takes its voices after the load, so a note typed with F12 sounds with the
// loaded song's instrument.
TEST_F(EditorCommandsTest, ANoteTypedWithALoadSoundsWithTheLoadedInstrument) {
  for (SoundRef* sound : {&rampBSound, &triangleSound}) *sound = std::make_shared<c_Sound>();
  Update();  // instrument 1 is current, its waveform brought to 1
  int32_t& waveform = instrumentTable[InstrumentSlots + ParamWav];
  ASSERT_EQ(waveform, 1);
  waveform = 4;
  recording::QueueAskOkCancelAnswer(true);
  ASSERT_EQ(SaveSong(Text(u"zarn_commands_test_load")).ToUtf8(), "File Saved...");
  waveform = 1;

  const std::string path = DataFolder() + "/songs/zarn_commands_test_load";
  recording::QueueChooseFileAnswer(TextFromUtf8(path));
  ASSERT_EQ(recording::Channel(1).sound, nullptr);
  Press(KEY_F12);
  harness::Type(u'q');
  Update();
  std::remove(path.c_str());
  ASSERT_EQ(statusText.ToUtf8(), "File Loaded...");
  EXPECT_EQ(recording::Channel(1).sound, triangleSound.get());
}

}  // namespace

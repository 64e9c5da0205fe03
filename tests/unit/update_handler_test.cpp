/*
 * Drives the app's per-update handler through the test harness. Each test sets shared globals
 * directly, queues key presses or clicks, calls Update once or more, then checks the shared state:
 * play state, status text, song position, channel enables and spinner values. SetUp restarts the
 * app and clears the trace, so every loop iteration that calls it starts from a fresh app. Enter
 * then overwrites play state and positions with known values and clears the trace again, so
 * VoiceStops counts only stops caused by the action under test. Inputs are queued before the
 * Update that should see them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "platform/Files.h"
#include "editor/EditorState.h"
#include "player/Transport.h"
#include "tests/support/AppHarness.h"
#include "tests/support/TraceQueries.h"

namespace {

using harness::Click;
using harness::Press;
using harness::Update;

using harness::VoiceStops;

// Converts a global Text to UTF-8 so EXPECT_EQ can compare it with a string literal.
std::string Utf8(const Text& t) { return t.ToUtf8(); }

// The screen's click points inside each area.
constexpr float kPlayX = 543, kPlayY = 328;
// Both buttons share the x centre 543. The play button's centre row is 328 and the edit button's
// is 346, inside the ranges listed in EditAndPlayButtonEdgesDoNothing.
constexpr float kEditX = 543, kEditY = 346;

// Fixture that starts a fresh app for each test. Loops call SetUp again by hand to reset between
// cases.
class UpdateHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    // Cleared after start-up so that trace queries such as VoiceStops count only what the test
    // does afterwards.
    recording::ClearTrace();
  }
  // A state set up directly, with a marker status so that a write can be seen. A song
  // that plays is part-way through a row; otherwise every update has cleared the count.
  static void Enter(PlayState state) {
    playState = state;
    statusText = Text(u"marker");
    // Each order entry equals its index, so position 3 refers to pattern 3 unless a test changes
    // it.
    for (int32_t j = 0; j < 8; ++j) orderList[j] = j;
    songPosition = 3;
    rowInPattern = 7;
    tickCounter = state == Playing ? 2 : 0;
    cursorRow = 5;
    // Cleared again so that setting up the state contributes nothing to VoiceStops.
    recording::ClearTrace();
  }
};

// Inputs that drive the play-state transitions: keys are sent with Press, and the two buttons are
// clicked at their centres.
enum class Act { Space, EditButton, F1, F2, PlayButton };

void Do(Act act) {
  switch (act) {
    case Act::Space: Press(KEY_SPACE); break;
    case Act::EditButton: Click(kEditX, kEditY); break;
    case Act::F1: Press(KEY_F1); break;
    case Act::F2: Press(KEY_F2); break;
    case Act::PlayButton: Click(kPlayX, kPlayY); break;
  }
}

// One row of the state table: the starting state and action, then the play state, status text,
// song position and cursor row expected after a single Update.
struct TransitionCase {
  const char* what;
  PlayState from;
  Act act;
  PlayState to;
  const char* status;
  int32_t songPosition;
  int32_t cursorRow;
};

// From the table: F1 starts play at position 0, while F2 and the play button keep position 3, and
// starting play puts the cursor on row 1. Entering Playing keeps the "marker" status because
// "Playing..." is written one update later. Every transition resets row and tick to 0 and stops
// the voices exactly once.
TEST_F(UpdateHandlerTest, EveryTransitionOfTheStateTable) {
  const TransitionCase cases[] = {
      {"standby, space", Standby, Act::Space, Editing, "Editing...", 3, 5},
      {"standby, edit button", Standby, Act::EditButton, Editing, "Editing...", 3, 5},
      {"standby, F1", Standby, Act::F1, Playing, "marker", 0, 1},
      {"standby, F2", Standby, Act::F2, Playing, "marker", 3, 1},
      {"standby, play button", Standby, Act::PlayButton, Playing, "marker", 3, 1},
      {"editing, space", Editing, Act::Space, Standby, "Standby...", 3, 5},
      {"editing, edit button", Editing, Act::EditButton, Standby, "Standby...", 3, 5},
      {"editing, F1", Editing, Act::F1, Playing, "marker", 0, 1},
      {"editing, F2", Editing, Act::F2, Playing, "marker", 3, 1},
      {"editing, play button", Editing, Act::PlayButton, Playing, "marker", 3, 1},
      {"playing, space", Playing, Act::Space, Standby, "Standby...", 3, 5},
      {"playing, edit button", Playing, Act::EditButton, Standby, "Standby...", 3, 5},
      {"playing, F1", Playing, Act::F1, Standby, "Standby...", 0, 1},
      {"playing, F2", Playing, Act::F2, Standby, "Standby...", 3, 1},
      {"playing, play button", Playing, Act::PlayButton, Standby, "Standby...", 3, 1},
  };
  // SetUp is called by hand so each case starts from a fresh app, not from the state the previous
  // case left.
  for (const TransitionCase& c : cases) {
    SetUp();
    Enter(c.from);
    Do(c.act);
    Update();
    EXPECT_EQ(playState, c.to) << c.what;
    EXPECT_EQ(Utf8(statusText), c.status) << c.what;
    EXPECT_EQ(songPosition, c.songPosition) << c.what;
    EXPECT_EQ(cursorRow, c.cursorRow) << c.what;
    EXPECT_EQ(rowInPattern, 0) << c.what;
    EXPECT_EQ(tickCounter, 0) << c.what;
    // Exactly one voice stop per transition, whether play starts or stops.
    EXPECT_EQ(VoiceStops(), 1) << c.what;
  }
}

// Starting play leaves the status untouched and does not run the spinners. The next update writes
// "Playing...", and spinners stay idle while playing, so the out-of-range speed 40 survives both
// updates.
TEST_F(UpdateHandlerTest, PlayingIsAnnouncedByTheNextUpdateBeforeItsTick) {
  Enter(Standby);
  songSpeed = 40;  // the spinners would bring it to 16
  Press(KEY_F2);
  Update();
  EXPECT_EQ(playState, Playing);
  EXPECT_EQ(Utf8(statusText), "marker");
  EXPECT_EQ(songSpeed, 40) << "the spinners ran in the update that started play";
  Update();
  EXPECT_EQ(Utf8(statusText), "Playing...");
  EXPECT_EQ(songSpeed, 40) << "the spinners ran while playing";
}

// In contrast to starting play, the update that stops play also runs the spinners, so speed 40 is
// clamped to 16 at once.
TEST_F(UpdateHandlerTest, StoppingPlayRunsTheEditorAndSpinnersInTheSameUpdate) {
  Enter(Playing);
  songSpeed = 40;
  Press(KEY_F2);
  Update();
  EXPECT_EQ(playState, Standby);
  EXPECT_EQ(songSpeed, 16);
}

// Keys pressed together before one Update. The stops field is the number of voice stops that
// update causes.
struct ComboCase {
  const char* what;
  PlayState from;
  std::vector<int32_t> keys;
  PlayState to;
  const char* status;
  int32_t songPosition;
  int32_t stops;
};

// Space with F2 while playing stops play ("Standby...") and then starts it again, giving two stops
// and Playing. From standby, space enters editing and then F2 plays. F1 with F2 counts as one
// toggle from position 0, and a repeated F2 toggles only once.
TEST_F(UpdateHandlerTest, TogglesPressedInTheSameUpdate) {
  const ComboCase cases[] = {
      {"F1 with F2 is one play toggle from the start", Standby, {KEY_F1, KEY_F2}, Playing, "marker", 0, 1},
      {"space with F2 while playing restarts play", Playing, {KEY_SPACE, KEY_F2}, Playing, "Standby...", 3, 2},
      {"space with F2 in standby edits, then plays", Standby, {KEY_SPACE, KEY_F2}, Playing, "Editing...", 3, 2},
      {"two presses of F2 are one toggle", Standby, {KEY_F2, KEY_F2}, Playing, "marker", 3, 1},
  };
  for (const ComboCase& c : cases) {
    SetUp();
    Enter(c.from);
    for (int32_t key : c.keys) Press(key);
    Update();
    EXPECT_EQ(playState, c.to) << c.what;
    EXPECT_EQ(Utf8(statusText), c.status) << c.what;
    EXPECT_EQ(songPosition, c.songPosition) << c.what;
    EXPECT_EQ(tickCounter, 0) << c.what;
    EXPECT_EQ(VoiceStops(), c.stops) << c.what;
  }
  // The restarted play writes its status in the update after.
  SetUp();
  Enter(Playing);
  Press(KEY_SPACE);
  Press(KEY_F2);
  Update();
  Update();
  EXPECT_EQ(Utf8(statusText), "Playing...");
}

// F5 turns channel 1 off and the undo click restores the note column, both in the update where F2
// starts play. Filling noteColumn[2] with 'c' makes the undo's '.' visible.
TEST_F(UpdateHandlerTest, TheSwitchesBeforeThePlayToggleWorkInTheUpdateThatStartsPlay) {
  Enter(Standby);
  noteColumn[2] = TextRepeat(u'c', ColumnLength);  // a change no snapshot holds
  Press(KEY_F5);
  Press(KEY_F2);
  Click(597, 346);  // undo
  Update();
  EXPECT_EQ(playState, Playing);
  EXPECT_EQ(channelEnable[1], 0.0f);
  EXPECT_EQ(noteColumn[2].At(0), u'.') << "the undo ran";
  SetUp();
  Enter(Standby);
  Press(KEY_F2);
  Click(543, 450);  // layout
  Update();
  EXPECT_EQ(playState, Playing);
  EXPECT_EQ(Utf8(keyboardLayout), "US");
}

// Position 3, row 31, with the tick at songSpeed: this update plays the last row and advances to
// position 4. The order entry there is set to pattern 6, so patternBaseRow must become 6 * 32 =
// 192 in the same update.
TEST_F(UpdateHandlerTest, ThePatternFollowsThePositionThePlayerReachesInTheSameUpdate) {
  Enter(Playing);
  // Eight positions of 32 rows, so moving to position 4 does not wrap.
  songLengthRows = 8 * 32;
  orderList[4] = 6;
  rowInPattern = 31;
  tickCounter = songSpeed;  // this update plays the last row of position 3
  Update();
  ASSERT_EQ(songPosition, 4);
  EXPECT_EQ(patternBaseRow, 6 * 32);
}

// A nonzero name-entry flag keeps space and the edit button from leaving standby. Starting play
// and stopping it with space still work.
TEST_F(UpdateHandlerTest, WhileANameIsTypedTheEditToggleWaits) {
  struct Case {
    const char* what;
    int32_t* flag;
    PlayState from;
    Act act;
    PlayState to;
    int32_t stops;  // the name entry stops the voices on each of its updates
  };
  const Case cases[] = {
      {"file name, space in standby", &editingFileName, Standby, Act::Space, Standby, 1},
      {"description, space in standby", &editingInstrumentDescription, Standby, Act::Space, Standby, 1},
      {"file name, edit button", &editingFileName, Standby, Act::EditButton, Standby, 1},
      // While playing no name takes characters, so SPACE stops the song as ever.
      {"description, space while playing", &editingInstrumentDescription, Playing, Act::Space, Standby, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Enter(c.from);
    *c.flag = 1;
    Do(c.act);
    Update();
    EXPECT_EQ(playState, c.to) << c.what;
    // Checked with EXPECT_NE because the status left behind differs between cases; only a move
    // into editing is ruled out.
    EXPECT_NE(Utf8(statusText), "Editing...") << c.what;
    EXPECT_EQ(VoiceStops(), c.stops) << c.what;
  }
  // The play toggle still works while a name is typed.
  SetUp();
  Enter(Standby);
  editingFileName = 1;
  Press(KEY_F2);
  Update();
  EXPECT_EQ(playState, Playing);
  // Starting play does not clear the name-entry flag.
  EXPECT_EQ(editingFileName, 1);
}

// Channels 1 to 4 are toggled by F5 to F8 and by labels on row y 418 whose left edges are at x 44,
// 110, 176 and 242. A key and a label for the same channel in one update toggle it once, not
// twice.
TEST_F(UpdateHandlerTest, ChannelKeysAndLabelsToggleEachChannelOnce) {
  struct Case {
    const char* what;
    std::vector<int32_t> keys;
    std::vector<float> labelX;
    float expected[4];
  };
  const Case cases[] = {
      {"F5", {KEY_F5}, {}, {0, 1, 1, 1}},
      {"F8", {KEY_F8}, {}, {1, 1, 1, 0}},
      {"label of channel 3", {}, {203}, {1, 1, 0, 1}},
      {"F5 with the label of channel 1", {KEY_F5}, {71}, {0, 1, 1, 1}},
      {"F5 with F6", {KEY_F5, KEY_F6}, {}, {0, 0, 1, 1}},
      {"F7 with the label of channel 4", {KEY_F7}, {269}, {1, 1, 0, 0}},
      {"left edge of label 1", {}, {44}, {1, 1, 1, 1}},
      {"right edge of label 1", {}, {98}, {1, 1, 1, 1}},
      {"between labels 1 and 2", {}, {104}, {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SetUp();
    for (int32_t key : c.keys) Press(key);
    for (float x : c.labelX) Click(x, 418);
    Update();
    for (int32_t ch = 1; ch <= 4; ++ch) EXPECT_EQ(channelEnable[ch], c.expected[ch - 1]) << c.what << " ch " << ch;
  }
  // Each label reaches from just past its left edge to just short of its right edge.
  const float labelLeft[4] = {44, 110, 176, 242};
  for (int32_t label = 1; label <= 4; ++label) {
    // Left edge + 1 and left edge + 53, for example 45 and 97 for label 1: the innermost whole
    // pixels, since 44 and 98 miss.
    for (const float x : {labelLeft[label - 1] + 1, labelLeft[label - 1] + 53}) {
      SetUp();
      Click(x, 418);
      Update();
      for (int32_t ch = 1; ch <= 4; ++ch) {
        EXPECT_EQ(channelEnable[ch], ch == label ? 0.0f : 1.0f) << "x " << x << " ch " << ch;
      }
    }
  }
  // The label rows are strict too, and a second toggle turns the channel back on,
  // also while playing.
  SetUp();
  // Rows y 410 and 426 are the label row's top and bottom edges; neither one toggles.
  Click(71, 410);
  Update();
  EXPECT_EQ(channelEnable[1], 1.0f) << "top edge";
  Click(71, 426);
  Update();
  EXPECT_EQ(channelEnable[1], 1.0f) << "bottom edge";
  // Starts play with F2, then toggles channel 2 twice with F6: off, then on again, with play
  // continuing.
  Press(KEY_F2);
  Update();
  Press(KEY_F6);
  Update();
  EXPECT_EQ(channelEnable[2], 0.0f);
  Press(KEY_F6);
  Update();
  EXPECT_EQ(channelEnable[2], 1.0f);
  EXPECT_EQ(playState, Playing);
}

// Clicks at x 543 or 597 on row 450 switch the layout from "DE" (index 0) to "US" (index 1). The
// edges at x 516, 570 and 624 and the rows 442 and 458 miss. Two hits in a row return to index 0.
TEST_F(UpdateHandlerTest, LayoutSwitchAlternatesAndItsEdgesDoNothing) {
  struct Case {
    float px, py;
    bool switches;
  };
  const Case cases[] = {
      {543, 450, true}, {597, 450, true},  {516, 450, false}, {570, 450, false},
      {624, 450, false}, {543, 442, false}, {543, 458, false},
  };
  for (const Case& c : cases) {
    SetUp();
    Click(c.px, c.py);
    Update();
    EXPECT_EQ(keyboardLayoutIndex, c.switches ? 1 : 0) << c.px << "," << c.py;
    EXPECT_EQ(Utf8(keyboardLayout), c.switches ? "US" : "DE") << c.px << "," << c.py;
  }
  SetUp();
  Click(543, 450);
  Update();
  Click(597, 450);
  Update();
  EXPECT_EQ(keyboardLayoutIndex, 0);
  EXPECT_EQ(Utf8(keyboardLayout), "DE");
}

// Clicks on the exact edges of the edit and play buttons leave standby as it is and stop no
// voices.
TEST_F(UpdateHandlerTest, EditAndPlayButtonEdgesDoNothing) {
  struct Case {
    float px, py;
  };
  // Edit button 516 < px < 570, 338 < py < 354; play button 516 < px < 570, 320 < py < 336.
  const Case cases[] = {{516, 346}, {570, 346}, {543, 338}, {543, 354}, {516, 328}, {570, 328}, {543, 320}, {543, 336}};
  for (const Case& c : cases) {
    SetUp();
    Enter(Standby);
    Click(c.px, c.py);
    Update();
    EXPECT_EQ(playState, Standby) << c.px << "," << c.py;
    EXPECT_EQ(VoiceStops(), 0) << c.px << "," << c.py;
  }
}

// One spinner of the update's fourteen, as the screen shows it.
struct SpinnerCase {
  const char* what;
  int32_t x, y;
  // Returns the address to read and write. It is looked up at call time, so it follows
  // songPosition and currentInstrument as each case sets them.
  int32_t* (*value)();
  // Value stored before the click.
  int32_t start;
  int32_t afterRight;  // after a click on the right arrow
  int32_t afterLeft;   // after a click on the left arrow, from start
};

// Address of one parameter of the current instrument in the flat table, which holds
// InstrumentSlots entries per instrument. currentInstrument is read at call time.
int32_t* Slot(int32_t param) { return &instrumentTable[currentInstrument * InstrumentSlots + param]; }

// Each of the fourteen spinners must move only its own value by one step; song length steps by 32
// rows. SWP and AMT share one slot: the SWP spinner steps by 16 (0x35 to 0x45) and the AMT spinner
// by 1 (0x35 to 0x36).
TEST_F(UpdateHandlerTest, EachSpinnerEditsItsOwnValue) {
  const SpinnerCase cases[] = {
      {"octave", 473, 360, [] { return &currentOctave; }, 1, 2, 0},
      {"song speed", 473, 372, [] { return &songSpeed; }, 4, 5, 3},
      {"song length", 473, 384, [] { return &songLengthRows; }, 64, 96, 32},
      {"instrument", 561, 144, [] { return &currentInstrument; }, 2, 3, 1},
      {"WAV", 561, 168, [] { return Slot(ParamWav); }, 3, 4, 2},
      {"PWM", 561, 180, [] { return Slot(ParamPwm); }, 3, 4, 2},
      {"E2P", 561, 216, [] { return Slot(ParamE2p); }, 3, 4, 2},
      {"ENV", 561, 204, [] { return Slot(ParamEnv); }, 3, 4, 2},
      {"ARP1", 561, 228, [] { return Slot(ParamArp1); }, 3, 4, 2},
      {"ARP2", 593, 228, [] { return Slot(ParamArp2); }, 3, 4, 2},
      {"arp speed", 561, 240, [] { return Slot(ParamArpSpeed); }, 3, 4, 2},
      {"SWP", 561, 192, [] { return Slot(ParamSweepAmount); }, 0x35, 0x45, 0x25},
      {"AMT", 561, 252, [] { return Slot(ParamSweepAmount); }, 0x35, 0x36, 0x34},
      {"order entry", 385, 12, [] { return &orderList[songPosition]; }, 3, 4, 2},
  };
  for (const SpinnerCase& c : cases) {
    for (const bool right : {true, false}) {
      SetUp();
      // Position 2 makes orderList[2] the entry that the order spinner edits.
      songPosition = 2;
      *c.value() = c.start;
      // Give the current instrument in-range values so only the clicked one moves.
      for (int32_t p : {ParamWav, ParamEnv}) *Slot(p) = std::max(*Slot(p), 1);
      // The left arrow by its top-left corner and the right one by its bottom-right
      // corner: a spinner placed a pixel off in any direction misses one of them.
      const float dx = right ? 31.5f : 0.5f, dy = right ? 13.5f : 2.5f;
      // The right arrow is clicked at (x + 31.5, y + 13.5) and the left at (x + 0.5, y + 2.5); for
      // the octave spinner the right-arrow click lands at (504.5, 373.5).
      Click(static_cast<float>(c.x) + dx, static_cast<float>(c.y) + dy);
      Update();
      EXPECT_EQ(*c.value(), right ? c.afterRight : c.afterLeft) << c.what << (right ? " right" : " left");
    }
  }
}

// With no click, one Update clamps stored values into each spinner's range. Song length counts
// whole 32-row positions from 1 to 99, so 31 and 63 rows both become 32. Only the order entry at
// songPosition is clamped; orderList[3] keeps 300.
TEST_F(UpdateHandlerTest, SpinnersBringValuesIntoRangeWithoutAClick) {
  struct Case {
    const char* what;
    int32_t* (*value)();
    int32_t stored;
    int32_t expected;
  };
  // The sweep slot 300 splits into SWP 18 and AMT 12 (18 * 16 + 12). SWP is clamped to 15, giving
  // 15 * 16 + 12 = 252.
  const Case cases[] = {
      {"speed 40", [] { return &songSpeed; }, 40, 16},
      {"speed 0", [] { return &songSpeed; }, 0, 1},
      {"length 0 positions", [] { return &songLengthRows; }, 0, 32},
      {"length 100 positions", [] { return &songLengthRows; }, 100 * 32, 99 * 32},
      {"length 31 rows", [] { return &songLengthRows; }, 31, 32},
      {"length 63 rows is one position", [] { return &songLengthRows; }, 63, 32},
      {"order entry 300 at the position", [] { return &orderList[2]; }, 300, 255},
      {"order entry 300 elsewhere", [] { return &orderList[3]; }, 300, 300},
      {"octave 7", [] { return &currentOctave; }, 7, 3},
      {"instrument 20", [] { return &currentInstrument; }, 20, 15},
      {"instrument 0", [] { return &currentInstrument; }, 0, 1},
      {"WAV 8", [] { return Slot(ParamWav); }, 8, 7},
      {"PWM 16", [] { return Slot(ParamPwm); }, 16, 15},
      {"E2P 16", [] { return Slot(ParamE2p); }, 16, 15},
      {"ARP1 13", [] { return Slot(ParamArp1); }, 13, 12},
      {"ARP2 13", [] { return Slot(ParamArp2); }, 13, 12},
      {"arp speed 16", [] { return Slot(ParamArpSpeed); }, 16, 15},
      {"sweep slot 300: SWP 18, AMT 12", [] { return Slot(ParamSweepAmount); }, 300, 15 * 16 + 12},
      {"ENV 256", [] { return Slot(ParamEnv); }, 256, 255},
  };
  for (const Case& c : cases) {
    SetUp();
    // Position 2 makes orderList[2] the entry that is clamped.
    songPosition = 2;
    *c.value() = c.stored;
    Update();
    EXPECT_EQ(*c.value(), c.expected) << c.what;
  }
}

// Saves a song with out-of-range speed, length and order entries, then loads it with F12 through a
// queued file-chooser answer. The update that loads resets songPosition to 0 and clamps speed,
// length and orderList[0], while orderList[1] stays 300.
TEST_F(UpdateHandlerTest, SpinnersBringALoadedSongIntoRangeInTheUpdateOfTheLoad) {
  struct Case {
    int32_t speed, positions, firstEntry;
    int32_t speedAfter, positionsAfter;
  };
  // In the first case speed 40 becomes 16 and zero positions become 1. In the second, 120
  // positions become 99 and speed 3 is kept.
  const Case cases[] = {{40, 0, 300, 16, 1}, {3, 120, 1000, 3, 99}};
  for (const Case& c : cases) {
    SetUp();
    songSpeed = c.speed;
    songLengthRows = c.positions * 32;
    orderList[0] = c.firstEntry;
    orderList[1] = 300;
    recording::QueueAskOkCancelAnswer(true);
    ASSERT_EQ(SaveSong(Text(u"zarn_update_test_load")).ToUtf8(), "File Saved...");
    const std::string path = DataFolder() + "/songs/zarn_update_test_load";

    // Reset again so the checks see the loaded values, not the ones set before saving.
    SetUp();
    songPosition = 4;
    recording::QueueChooseFileAnswer(TextFromUtf8(path));
    Press(KEY_F12);
    Update();
    std::remove(path.c_str());
    EXPECT_EQ(statusText.ToUtf8(), "File Loaded...");
    EXPECT_EQ(songPosition, 0);
    EXPECT_EQ(songSpeed, c.speedAfter);
    EXPECT_EQ(songLengthRows, c.positionsAfter * 32);
    EXPECT_EQ(orderList[0], 255) << "the entry at the current position";
    EXPECT_EQ(orderList[1], 300) << "other entries keep what was loaded";
  }
}

// Instrument 1 starts at all zeros, and the first Update sets its WAV and ENV slots to 1 while the
// rest stay 0. Instrument 2 gets the same minima only after the instrument spinner's right arrow
// makes it current; instrument 3 stays untouched.
TEST_F(UpdateHandlerTest, AnInstrumentGetsItsMinimaWhenFirstMadeCurrent) {
  auto at = [](int32_t instrument, int32_t param) { return instrumentTable[instrument * InstrumentSlots + param]; };
  ASSERT_EQ(at(1, ParamWav), 0);
  Update();
  for (int32_t p = 0; p < InstrumentSlots; ++p) {
    EXPECT_EQ(at(1, p), p == ParamWav || p == ParamEnv ? 1 : 0) << "slot " << p;
  }
  EXPECT_EQ(at(2, ParamWav), 0) << "instrument 2 is not current yet";
  // Right arrow of the instrument spinner at (561, 144).
  Click(561 + 24, 144 + 8);
  Update();
  EXPECT_EQ(currentInstrument, 2);
  EXPECT_EQ(at(2, ParamWav), 1);
  EXPECT_EQ(at(2, ParamEnv), 1);
  EXPECT_EQ(at(3, ParamEnv), 0);
}

// On the octave spinner at x 473, dx 8 hits the left arrow and dx 24 the right. The tests expect 0
// as the floor and 3 as the ceiling.
TEST_F(UpdateHandlerTest, OctaveSpinnerStopsAtItsEnds) {
  struct Case {
    int32_t octave;
    int32_t dx;
    int32_t expected;
  };
  const Case cases[] = {{0, 8, 0}, {0, 24, 1}, {3, 24, 3}, {3, 8, 2}};
  for (const Case& c : cases) {
    SetUp();
    currentOctave = c.octave;
    Click(static_cast<float>(473 + c.dx), 368);
    Update();
    EXPECT_EQ(currentOctave, c.expected) << c.octave << " " << c.dx;
  }
}

// Two presses in one update give a single step. Holding the button gives one more step in the next
// update and none in the update after that.
TEST_F(UpdateHandlerTest, ASpinnerMovesOneStepPerUpdateHoweverManyPresses) {
  songSpeed = 4;
  harness::Pointer(473 + 24, 380);
  Press(KEY_MOUSE_LEFT);
  Press(KEY_MOUSE_LEFT);
  Update();
  EXPECT_EQ(songSpeed, 5);
  // Held down, it does not repeat.
  harness::Hold(KEY_MOUSE_LEFT);
  Update();
  Update();
  EXPECT_EQ(songSpeed, 6);
  harness::Release(KEY_MOUSE_LEFT);
}

// Spinner rows exclude both ends. py 182 is WAV's bottom edge (168 + 14) and PWM's top edge (180 +
// 2), so neither value moves.
TEST_F(UpdateHandlerTest, SpinnersTwelvePixelsApartMeetOnALineOfNeither) {
  // WAV at y 168 and PWM at y 180 meet at py 182.
  *Slot(ParamWav) = 3;
  *Slot(ParamPwm) = 3;
  Click(561 + 24, 182);
  Update();
  EXPECT_EQ(*Slot(ParamWav), 3);
  EXPECT_EQ(*Slot(ParamPwm), 3);
}

// Once play has started, a click on the octave spinner's right arrow and the out-of-range speed
// both go unhandled for three updates, so octave stays 2.
TEST_F(UpdateHandlerTest, SpinnersRestWhilePlaying) {
  Press(KEY_F2);
  Update();
  songSpeed = 40;
  Click(473 + 24, 368);
  harness::Updates(3);
  EXPECT_EQ(songSpeed, 40);
  EXPECT_EQ(currentOctave, 2);
}

}  // namespace

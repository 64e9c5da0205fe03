// The update handler: the player, the transport state machine, the channel and layout
// switches, the undo button, then the editor input and the spinners.
#include "core/SongDocument.h"
#include "core/SoundEngine.h"
#include "editor/EditorInput.h"
#include "editor/EditorState.h"
#include "editor/UndoHistory.h"
#include "editor/Widgets.h"
#include "platform/Input.h"
#include "player/Player.h"
#include "player/Transport.h"
#include "player/Voices.h"

namespace {

bool Pressed(int32_t code) { return KeyPressCount(code) != 0; }

// While playing, a name field left open takes no characters (the editor input does not
// run), so SPACE is SPACE again: it must still stop the song.
bool NameBeingTyped() {
  return playState != Playing && (editingFileName != 0 || editingInstrumentDescription != 0);
}

// A key and a click for the same channel in one update toggle it once.
void ChannelToggles() {
  static const int32_t keys[kChannelCount] = {KEY_F5, KEY_F6, KEY_F7, KEY_F8};
  static const int32_t labelX[kChannelCount] = {44, 110, 176, 242};
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (Pressed(keys[c - 1]) || ButtonAreaClicked(labelX[c - 1], 408)) {
      channelEnable[c] = channelEnable[c] - 1.0f;
      if (channelEnable[c] == -1.0f) channelEnable[c] = 1.0f;
    }
  }
}

// Either half of the layout button switches; the line between them belongs to neither.
void LayoutSwitch() {
  if (ButtonAreaClicked(516, 440) || ButtonAreaClicked(570, 440)) {
    ++keyboardLayoutIndex;
    if (keyboardLayoutIndex > 1) {
      keyboardLayoutIndex = 0;
      keyboardLayout = Text(u"DE");
    } else {
      keyboardLayout = Text(u"US");
    }
  }
}

// The state numbers carry the transitions: subtracting 2 turns Standby into Editing and
// sends Editing and Playing below 0, where the clean-up makes them Standby.
void EditToggle() {
  // A blank typed into a name also presses SPACE; while a name is typed it is only a
  // blank, and the edit button waits until the entry ends.
  if (!NameBeingTyped() && (Pressed(KEY_SPACE) || ButtonAreaClicked(516, 336))) {
    playState -= 2;
    rowInPattern = 0;
    StopAllVoices();
    if (playState == Editing) statusText = Text(u"Editing...");
  }
  if (playState < 0) {
    playState = Standby;
    statusText = Text(u"Standby...");
  }
}

void UndoButton() {
  if (ButtonAreaClicked(570, 336)) RestoreUndo();
}

// Adding 1 turns Editing and Standby into Playing and Playing into Standby. Returns true
// when play has just started: that update ends without the editor and the spinners, and
// "Playing..." is written by the next one, right before its first tick.
bool PlayToggle() {
  const bool fromStart = Pressed(KEY_F1);
  if (!(Pressed(KEY_F2) || fromStart || ButtonHit(516, 318, 1) == 1)) return false;
  StopAllVoices();
  tickCounter = 0;
  if (fromStart) songPosition = 0;
  cursorRow = 1;
  rowInPattern = 0;
  ++playState;
  if (playState > Standby) {
    playState = Playing;
    return true;
  }
  if (playState == Standby) statusText = Text(u"Standby...");
  return false;
}

// Every spinner's result is stored on every update, clicked or not, so the song and the
// current instrument always hold values in range here.
void Spinners() {
  currentOctave = Spinner(473, 360, currentOctave + 1, 1, 4) - 1;
  songSpeed = Spinner(473, 372, songSpeed, 1, 16);
  songLengthRows = Spinner(473, 384, songLengthRows / RowsPerPattern, 1, 99) * RowsPerPattern;
  currentInstrument = Spinner(561, 144, currentInstrument, 1, 15);

  const int32_t base = currentInstrument * InstrumentSlots;
  IntArray& t = instrumentTable;
  t[base + ParamWav] = Spinner(561, 168, t[base + ParamWav], 1, 7);
  t[base + ParamPwm] = Spinner(561, 180, t[base + ParamPwm], 0, 15);
  t[base + ParamE2p] = Spinner(561, 216, t[base + ParamE2p], 0, 15);
  t[base + ParamEnv] = Spinner(561, 204, t[base + ParamEnv], 1, 255);
  t[base + ParamArp1] = Spinner(561, 228, t[base + ParamArp1], 0, 12);
  t[base + ParamArp2] = Spinner(593, 228, t[base + ParamArp2], 0, 12);
  t[base + ParamArpSpeed] = Spinner(561, 240, t[base + ParamArpSpeed], 0, 15);
  // SWP and AMT share one slot: both halves are read before either spinner runs and the
  // slot is written once.
  const int32_t sweep = t[base + ParamSweepAmount];
  const int32_t swp = Spinner(561, 192, sweep / 16, 0, 15);
  const int32_t amt = Spinner(561, 252, sweep % 16, 0, 15);
  t[base + ParamSweepAmount] = swp * 16 + amt;

  orderList[songPosition] = Spinner(385, 12, orderList[songPosition], 0, PatternCount - 1);
}

}  // namespace

int32_t c_SoundEngine::HandleUpdate() {
  if (playState == Playing) {
    statusText = Text(u"Playing...");
    PlayerTick();
  }
  // In every state, so the pattern view follows a position the player has just reached.
  patternBaseRow = orderList[songPosition] * RowsPerPattern;
  ChannelToggles();
  LayoutSwitch();
  EditToggle();
  UndoButton();
  if (PlayToggle()) return 0;
  if (playState != Editing && playState != Standby) return 0;
  tickCounter = 0;
  EditorInput();
  Spinners();
  return 0;
}

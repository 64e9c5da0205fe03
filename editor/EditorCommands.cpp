// The editor's own commands: home, save, load, the order list, the cursor and paging.
#include <cstdint>
#include <limits>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "editor/EditorState.h"
#include "editor/EditorSteps.h"
#include "editor/Widgets.h"
#include "platform/Input.h"
#include "player/Transport.h"
#include "player/Voices.h"

namespace {

constexpr int32_t ColumnCount = 8;
constexpr int32_t LastSongPosition = OrderListLength - 1;
// Updates a key must be held before it repeats: about a quarter of a second.
constexpr int32_t RepeatDelayUpdates = 12;

bool Pressed(int32_t code) { return KeyPressCount(code) != 0; }

// Counts consecutive held updates; a key held for years stops counting instead of
// overflowing, which changes nothing since it has long been repeating.
int32_t CountHeld(int32_t code, int32_t count) {
  if (IsKeyHeld(code) == 0) return 0;
  return count < std::numeric_limits<int32_t>::max() ? count + 1 : count;
}

}  // namespace

// The pattern base stays on the pattern that was current until the next update, so a
// note typed in this update still lands where the cursor bar stood.
void HomeStep() {
  if (ButtonHit(570, 318, 5) == 5) {
    rowInPattern = 0;
    songPosition = 0;
  }
}

void SaveStep() {
  if (Pressed(KEY_F11) || ButtonHit(441, 440, 6) == 6) statusText = SaveSong(songFileName);
}

void LoadStep() {
  if (Pressed(KEY_F12) || ButtonHit(387, 440, 7) == 7) {
    statusText = LoadSong();
    rowInPattern = 0;
    songPosition = 0;
  }
}

void OrderListStep() {
  if (editingFileName != 0 || editingInstrumentDescription != 0) return;
  if (Pressed(KEY_INSERT)) {
    // A new list: the old one may still be held elsewhere, and the last entry falls off.
    IntArray inserted = NewIntArray(OrderListLength);
    for (int32_t j = 0; j < songPosition; ++j) inserted[j] = orderList[j];
    inserted[songPosition] = 0;
    for (int32_t j = songPosition + 1; j < OrderListLength; ++j) inserted[j] = orderList[j - 1];
    orderList = inserted;
  }
  if (Pressed(KEY_BACKSPACE)) {
    for (int32_t j = songPosition; j < LastSongPosition; ++j) orderList[j] = orderList[j + 1];
    orderList[LastSongPosition] = 0;
  }
}

void CursorColumnStep() {
  if (Pressed(KEY_TAB)) {
    cursorColumn += 2;
    StopAllVoices();
  }
  if (Pressed(KEY_RIGHT)) {
    cursorColumn += 1;
    StopAllVoices();
  }
  if (Pressed(KEY_LEFT)) {
    cursorColumn -= 1;
    StopAllVoices();
  }
  if (cursorColumn < 1) cursorColumn = ColumnCount;
  if (cursorColumn > ColumnCount) cursorColumn = 1;
}

// The pattern base follows at once, so entry and copy and paste later in this update
// already work on the new position's pattern.
void SongPositionStep() {
  if (Pressed(KEY_PAGEUP) && songPosition > 0) {
    --songPosition;
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
  }
  if (Pressed(KEY_PAGEDOWN) && songPosition < LastSongPosition) {
    ++songPosition;
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
  }
}

void CursorRowStep() {
  upHeldUpdates = CountHeld(KEY_UP, upHeldUpdates);
  if (upHeldUpdates > RepeatDelayUpdates) --cursorRow;
  downHeldUpdates = CountHeld(KEY_DOWN, downHeldUpdates);
  if (downHeldUpdates > RepeatDelayUpdates) ++cursorRow;
  if (Pressed(KEY_UP)) --cursorRow;
  if (Pressed(KEY_DOWN)) ++cursorRow;
  if (cursorRow > RowsPerPattern) cursorRow = 1;
  if (cursorRow < 1) cursorRow = RowsPerPattern;
}

// The editing state, the undo history and the track clipboard.
#pragma once

#include <cstdint>

#include "core/PerChannel.h"
#include "platform/Array.h"
#include "platform/Text.h"

enum PlayState : int32_t {
  Editing = 0,
  Playing = 1,
  Standby = 2,
};

extern int32_t playState;
extern Text statusText;

extern int32_t cursorRow;     // 1 to 32
extern int32_t cursorColumn;  // 1 to 8
extern int32_t currentOctave;
extern int32_t currentInstrument;
extern Text lastNoteKey;
extern Text keyboardLayout;
extern int32_t keyboardLayoutIndex;

// One array per column string, in the order of ColumnByIndex; slot s of all sixteen is
// one snapshot.
extern TextArray editHistory[16];
extern int32_t historyIndex;

extern Text clipboardNotes;
extern Text clipboardVolumes;
extern Text clipboardInstruments;
extern Text clipboardOctaves;

extern int32_t editingFileName;
extern int32_t editingInstrumentDescription;
extern int32_t upHeldUpdates;
extern int32_t downHeldUpdates;

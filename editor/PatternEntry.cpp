#include "core/SongDocument.h"
#include "editor/CellEdit.h"
#include "editor/EditorState.h"
#include "editor/EditorSteps.h"
#include "editor/UndoHistory.h"
#include "platform/Input.h"
#include "player/Transport.h"

namespace {

// 1-based position of the cursor's cell, as ReplaceCharAt takes it.
int32_t CursorCellPosition() { return patternBaseRow + rowInPattern + cursorRow; }

bool IsVolumeDigit(int32_t ch) { return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'); }

// DELETE queues 127; it is kept out so that the key never writes a cell.
bool IsNoteColumnChar(int32_t ch) { return ch == '#' || ch == '+' || (ch >= 45 && ch <= 60) || (ch >= 97 && ch <= 126); }

// Marks that are not notes: empty, slide down, slide up, pattern end.
bool IsMark(int32_t ch) { return ch == '-' || ch == '.' || ch == '#' || ch == '+'; }

}  // namespace

int32_t TakePatternChar() {
  int32_t ch = NextTypedChar();
  // On a US keyboard Y and Z sit where the German layout has them the other way round.
  if (keyboardLayoutIndex != 0) {
    if (ch == 'Y' || ch == 'y') {
      ch = 'z';
    } else if (ch == 'Z' || ch == 'z') {
      ch = 'y';
    }
  }
  return ch;
}

void VolumeColumnStep(int32_t ch) {
  if (playState != Editing || editingFileName != 0 || editingInstrumentDescription != 0) return;
  if (cursorColumn != 2 && cursorColumn != 4 && cursorColumn != 6 && cursorColumn != 8) return;
  if (!IsVolumeDigit(ch)) return;

  const int32_t c = cursorColumn / 2;
  WriteCell(volumeColumn[c], CursorCellPosition(), TextToUpper(TextFromCodeUnit(ch)));
  // No wrap here: the row wrap of the next update brings row 33 back to 1.
  cursorRow += 1;
}

void NoteColumnStep(int32_t ch) {
  if (cursorColumn != 1 && cursorColumn != 3 && cursorColumn != 5 && cursorColumn != 7) return;
  if (!IsNoteColumnChar(ch)) return;

  const int32_t c = (cursorColumn + 1) / 2;
  const Text typed = TextFromCodeUnit(ch);
  if (!IsMark(ch)) lastNoteKey = typed;

  if (playState == Editing) {
    const int32_t position = CursorCellPosition();
    WriteCell(noteColumn[c], position, typed);
    WriteCell(instrumentColumn[c], position, HexDigitText(currentInstrument));
    WriteCell(octaveColumn[c], position, TextFromInt(currentOctave));
    if (IsMark(ch)) {
      WriteCell(instrumentColumn[c], position, Text(u"0"));
      WriteCell(octaveColumn[c], position, Text(u"0"));
    } else {
      // A note on a silent row gets a volume, or it would never sound when played.
      if (TextEquals(TextSlice(volumeColumn[c], position - 1, position), u"0")) {
        WriteCell(volumeColumn[c], position, Text(u"8"));
      }
      PreviewRestart();
      PushUndo();
    }
    cursorRow += 1;
  } else {
    PreviewRestart();
  }
  PreviewTrigger(c, typed);
}

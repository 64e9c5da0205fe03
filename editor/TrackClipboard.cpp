#include "core/SongDocument.h"
#include "editor/CellEdit.h"
#include "editor/EditorState.h"
#include "editor/EditorSteps.h"
#include "editor/Widgets.h"
#include "platform/Input.h"
#include "player/Transport.h"

namespace {

constexpr int32_t kCopyButton = 3;
constexpr int32_t kPasteButton = 4;

bool Asked(int32_t key, int32_t buttonY, int32_t id) {
  return KeyPressCount(key) != 0 || ButtonHit(516, buttonY, id) == id || ButtonHit(570, buttonY, id) == id;
}

int32_t CursorChannel() { return (cursorColumn + 1) / 2; }

// Writes the 32 rows of one column of the current pattern from a clipboard text. A cell
// without a clipboard character (nothing copied yet, or a copy from a short column) is
// left as it is.
void PasteColumn(Text& column, const Text& clip, int32_t base) {
  for (int32_t i = 1; i <= RowsPerPattern; ++i) WriteCell(column, base + i, TextSlice(clip, i - 1, i));
}

}  // namespace

void CopyTrackStep() {
  if (!Asked(KEY_F9, 359, kCopyButton)) return;
  const int32_t c = CursorChannel();
  const int32_t base = patternBaseRow + rowInPattern;
  clipboardNotes = TextSlice(noteColumn[c], base, base + RowsPerPattern);
  clipboardVolumes = TextSlice(volumeColumn[c], base, base + RowsPerPattern);
  clipboardInstruments = TextSlice(instrumentColumn[c], base, base + RowsPerPattern);
  clipboardOctaves = TextSlice(octaveColumn[c], base, base + RowsPerPattern);
}

void PasteTrackStep() {
  if (!Asked(KEY_F10, 379, kPasteButton)) return;
  const int32_t c = CursorChannel();
  const int32_t base = patternBaseRow + rowInPattern;
  PasteColumn(noteColumn[c], clipboardNotes, base);
  PasteColumn(volumeColumn[c], clipboardVolumes, base);
  PasteColumn(instrumentColumn[c], clipboardInstruments, base);
  PasteColumn(octaveColumn[c], clipboardOctaves, base);
}

#include "editor/UndoHistory.h"

#include "core/SongDocument.h"
#include "editor/EditorState.h"

// A snapshot holds the column texts themselves: texts never change, so sharing them is
// both safe and free, and a column no edit has touched is one text for all snapshots.
void PushUndo() {
  ++historyIndex;
  if (historyIndex > HistoryDepth - 1) historyIndex = 0;
  for (int32_t k = 0; k < kColumnStringCount; ++k) editHistory[k][historyIndex] = ColumnByIndex(k);
}

// There is no redo and no going below slot 0: once the ring has wrapped, the slots above
// the index are only ever overwritten by later pushes.
void RestoreUndo() {
  --historyIndex;
  if (historyIndex < 0) historyIndex = 0;
  for (int32_t k = 0; k < kColumnStringCount; ++k) ColumnByIndex(k) = editHistory[k][historyIndex];
}

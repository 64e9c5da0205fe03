// Placeholders for the editor's steps until each is built; each builder deletes the
// functions it implements from this file.
#include "editor/CellEdit.h"
#include "editor/EditorSteps.h"
#include "editor/UndoHistory.h"
#include "editor/Widgets.h"

void HomeStep() {}
void SaveStep() {}
void LoadStep() {}
void OrderListStep() {}
void CursorColumnStep() {}
void SongPositionStep() {}
void CursorRowStep() {}
int32_t ButtonHit(int32_t, int32_t, int32_t) { return 0; }
int32_t FieldHit(int32_t, int32_t) { return 0; }
int32_t Spinner(int32_t, int32_t, int32_t value, int32_t, int32_t) { return value; }
bool ButtonAreaClicked(int32_t, int32_t) { return false; }
void PushUndo() {}
void RestoreUndo() {}

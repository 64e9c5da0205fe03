// Placeholders for the editor's steps until each is built; each builder deletes the
// functions it implements from this file.
#include "editor/CellEdit.h"
#include "editor/EditorSteps.h"
#include "editor/UndoHistory.h"
#include "editor/Widgets.h"


// Undo: a ring of 32 snapshots of the sixteen column strings, shared, never copied.
#pragma once

void PushUndo();
void RestoreUndo();

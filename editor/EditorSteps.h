// The steps of EditorInput, in the order in which it runs them (see EditorInput.cpp).
#pragma once

#include <cstdint>

#include "platform/Text.h"

// Name entry (editor/NameEntry.cpp).
void FileNameEntryStep();     // a click on the field starts it; one typed character while on
void DescriptionEntryStep();  // the same for the current instrument's description

// Commands (editor/EditorCommands.cpp).
void HomeStep();
void SaveStep();
void LoadStep();
void OrderListStep();      // INSERT, then BACKSPACE, only while no name is typed
void CursorColumnStep();   // TAB, RIGHT, LEFT, then the wrap
void SongPositionStep();   // PAGE UP, then PAGE DOWN
void CursorRowStep();      // held-key repeat, presses, then the wrap

// Pattern entry (editor/PatternEntry.cpp).
int32_t TakePatternChar();  // the update's typed character, swapped for the US layout
void VolumeColumnStep(int32_t ch);
void NoteColumnStep(int32_t ch);  // ends with the preview trigger of the typed key

// Track copy and paste (editor/TrackClipboard.cpp).
void CopyTrackStep();
void PasteTrackStep();

// Note preview (editor/Preview.cpp).
void PreviewVoiceChoiceStep();
void PreviewRestart();
void PreviewTrigger(int32_t channel, const Text& typed);
void PreviewModulationStep();

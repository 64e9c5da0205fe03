#include "editor/EditorInput.h"

#include "editor/EditorSteps.h"

// The order of these steps is what the user relies on when several keys act in one
// update: a name field takes the first typed character, the order-list keys read the name
// flags after ENTER may have cleared them, PAGE DOWN moves the pattern before a note typed
// in the same update is written, and the preview's modulation shapes the sound of a note
// triggered in this very update.
void EditorInput() {
  FileNameEntryStep();
  DescriptionEntryStep();
  HomeStep();
  SaveStep();
  LoadStep();
  PreviewVoiceChoiceStep();
  OrderListStep();
  CursorColumnStep();
  SongPositionStep();
  CursorRowStep();
  const int32_t ch = TakePatternChar();
  VolumeColumnStep(ch);
  CopyTrackStep();
  PasteTrackStep();
  NoteColumnStep(ch);
  PreviewModulationStep();
}

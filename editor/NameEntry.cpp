#include "editor/NameEntry.h"

#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/EditorSteps.h"
#include "editor/Widgets.h"
#include "platform/Input.h"
#include "player/Voices.h"

static_assert(NameAlphabetLength == 51, "the name alphabet has 51 characters");

Text IsNameChar(const Text& codeText) {
  // The decimal texts of the alphabet, made once: this runs for every character typed
  // into a name.
  static const Text* const codeTexts = [] {
    static Text texts[NameAlphabetLength];
    for (int i = 0; i < NameAlphabetLength; ++i) texts[i] = TextFromInt(NameAlphabet[i]);
    return texts;
  }();
  for (int i = 0; i < NameAlphabetLength; ++i) {
    if (TextEquals(codeTexts[i], codeText)) return Text(u"1");
  }
  return Text();
}

namespace {

bool IsAcceptedNameChar(int32_t c) { return c > 31 && !IsNameChar(TextFromInt(c)).Empty(); }

bool BackspaceOrDeletePressed() { return KeyPressCount(KEY_BACKSPACE) != 0 || KeyPressCount(KEY_DELETE) != 0; }

// Typing a name keeps the editor in Standby and silent. The status line is told too, so
// it never shows "Editing..." while typed notes only preview.
void HoldStandbyWhileNaming() {
  if (playState != Standby) {
    playState = Standby;
    statusText = Text(u"Standby...");
  }
  StopAllVoices();
}

}  // namespace

void FileNameEntryStep() {
  if (FieldHit(0, 441) != 0) editingFileName = 1;
  if (editingFileName != 1) return;

  HoldStandbyWhileNaming();
  const int32_t c = NextTypedChar();
  if (songFileName.Length() < FileNameMaxLength && IsAcceptedNameChar(c)) {
    songFileName = TextConcat(songFileName, TextFromCodeUnit(c));
  }
  if (KeyPressCount(KEY_ENTER) != 0) editingFileName = 0;
  if (BackspaceOrDeletePressed()) songFileName = TextPrefix(songFileName, songFileName.Length() - 1);
}

void DescriptionEntryStep() {
  // Every click empties the description, also a second one while it is being typed.
  if (FieldHit(396, 120) != 0) {
    instrumentDescriptions[currentInstrument] = Text();
    editingInstrumentDescription = 1;
  }
  if (editingInstrumentDescription != 1) return;

  HoldStandbyWhileNaming();
  Text description = instrumentDescriptions[currentInstrument];
  const int32_t c = NextTypedChar();
  if (description.Length() < DescriptionLength && IsAcceptedNameChar(c)) {
    description = TextConcat(description, TextFromCodeUnit(c));
  }
  if (KeyPressCount(KEY_ENTER) != 0) {
    // An ended description always has its full width, as the song file stores it.
    if (description.Length() < DescriptionLength) {
      description = TextConcat(description, TextRepeat(u' ', DescriptionLength - description.Length()));
    }
    editingInstrumentDescription = 0;
  }
  if (BackspaceOrDeletePressed()) description = Text();
  instrumentDescriptions[currentInstrument] = description;
}

// Start-up content: the assets, a blank song, the first undo snapshots, the cursor.
#include "core/Assets.h"
#include "core/SongDocument.h"
#include "core/SoundEngine.h"
#include "editor/EditorState.h"

namespace {
constexpr int32_t UpdatesPerSecond = 51;
}

int32_t c_SoundEngine::HandleStartup() {
  editorFont = LoadFontStrip(Text(u"tavofont.png"), false);
  SelectFont(editorFont);

  spinnerImage = LoadImageFile(Text(u"button1.png"), defaultImageFlags);

  rampSound = LoadSoundFile(Text(u"ramp_64.wav"));
  rampBSound = LoadSoundFile(Text(u"ramp_b_64.wav"));
  rampCSound = LoadSoundFile(Text(u"ramp_c_64.wav"));
  sawSound = LoadSoundFile(Text(u"saw_64.wav"));
  fxSound = LoadSoundFile(Text(u"fx2b.wav"));
  triangleSound = LoadSoundFile(Text(u"tri_64.wav"));
  noiseSound = LoadSoundFile(Text(u"hnoise.wav"));

  // A blank song: "." in every note cell, "0" in every other cell. One text per kind is
  // shared by all columns of that kind; texts never change, so sharing is safe.
  const Text blankNotes = TextRepeat(u'.', ColumnLength);
  const Text blankDigits = TextRepeat(u'0', ColumnLength);
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    noteColumn[c] = blankNotes;
    volumeColumn[c] = blankDigits;
    instrumentColumn[c] = blankDigits;
    octaveColumn[c] = blankDigits;
  }

  for (int32_t slot = 0; slot < 16; ++slot) {
    for (int32_t k = 0; k < kColumnStringCount; ++k) editHistory[k][slot] = k < 4 ? blankNotes : blankDigits;
  }

  SetUpdatesPerSecond(UpdatesPerSecond);

  cursorColumn = 1;
  cursorRow = 1;

  for (int32_t j = 0; j < OrderListLength; ++j) orderList[j] = TextToInt(TextSlice(initialOrderText, 2 * j, 2 * j + 2));

  statusText = Text(u"Standby...");
  return 0;
}

// Every global of the program and its default, given in one place.
#include "core/Assets.h"
#include "core/SongDocument.h"
#include "core/SoundEngine.h"
#include "editor/EditorState.h"
#include "editor/PreviewState.h"
#include "editor/screen/ScreenState.h"
#include "player/Transport.h"
#include "player/VoiceState.h"
#include "platform/App.h"

// Song document.
PerChannel<Text> noteColumn;
PerChannel<Text> volumeColumn;
PerChannel<Text> instrumentColumn;
PerChannel<Text> octaveColumn;
IntArray orderList;
int32_t songLengthRows;
int32_t songSpeed;
IntArray instrumentTable;
TextArray instrumentDescriptions;
Text songFileName;
Text initialOrderText;

// Assets.
FontRef editorFont;
ImageRef spinnerImage;
SoundRef rampSound;
SoundRef rampBSound;
SoundRef rampCSound;
SoundRef sawSound;
SoundRef fxSound;
SoundRef triangleSound;
SoundRef noiseSound;

// Transport.
int32_t songPosition;
int32_t patternBaseRow;
int32_t rowInPattern;
int32_t tickCounter;

// Player voices.
PerChannel<float> rowNote;
PerChannel<float> lastRowNote;
PerChannel<float> soundingNote;
PerChannel<float> arpOffset;
PerChannel<float> slideOffset;
PerChannel<int32_t> arpCounter;
PerChannel<int32_t> sweepCounter;
PerChannel<float> envelopeDecay;
PerChannel<int32_t> rowInstrument;
PerChannel<float> channelVolume;
PerChannel<int32_t> rowOctave;
PerChannel<SoundRef> mainVoice;
PerChannel<SoundRef> secondVoice;
SoundRef noVoice;
PerChannel<float> channelPwm;
PerChannel<int32_t> latchedInstrument;
PerChannel<int32_t> latchedOctave;
PerChannel<float> pitchEnvelope;
PerChannel<int32_t> sweepDirection;

// Editor.
int32_t playState;
Text statusText;
int32_t cursorRow;
int32_t cursorColumn;
int32_t currentOctave;
int32_t currentInstrument;
Text lastNoteKey;
Text keyboardLayout;
int32_t keyboardLayoutIndex;
PerChannel<float> channelEnable;
TextArray editHistory[16];
int32_t historyIndex;
Text clipboardNotes;
Text clipboardVolumes;
Text clipboardInstruments;
Text clipboardOctaves;
int32_t editingFileName;
int32_t editingInstrumentDescription;
int32_t upHeldUpdates;
int32_t downHeldUpdates;

// Preview.
SoundRef previewVoice;
SoundRef previewSecondVoice;
float previewPwm;
int32_t previewArpCounter;
int32_t previewSweepCounter;
float previewEnvelopeDecay;
float previewPitchEnvelope;
int32_t previewArpSpeed;
float previewArpOffset;
int32_t previewSweepDirection;

// Display.
PerChannel<int32_t> levelBar;
PerChannel<Text> channelLabel;

// k / 4 picks the kind of column and k % 4 + 1 picks the channel. For example, k = 6 gives 6 / 4 =
// 1 and 6 % 4 + 1 = 3, so volumeColumn[3]. Every k of 12 or more falls to the octave columns.
Text& ColumnByIndex(int32_t k) {
  switch (k / 4) {
    case 0: return noteColumn[k % 4 + 1];
    case 1: return volumeColumn[k % 4 + 1];
    case 2: return instrumentColumn[k % 4 + 1];
    default: return octaveColumn[k % 4 + 1];
  }
}

// Gives every global an empty text, a zero or a null handle. Content comes later, in
// c_SoundEngine::HandleStartup: the blank columns, the history snapshots, the assets, the cursor
// and the order list.
int32_t InitGlobals() {
  // The framework's own values first.
  SetUpdatesPerSecond(0);
  defaultImageFlags = 0;

  noteColumn.Fill(Text());
  volumeColumn.Fill(Text());
  instrumentColumn.Fill(Text());
  octaveColumn.Fill(Text());
  // The order list has 256 entries, the instrument table 255 and the descriptions 32. The song
  // file stores only table entries 0 to 248 and descriptions 1 to 31.
  orderList = NewIntArray(OrderListLength);
  // 32 rows are one song position of one 32-row pattern.
  songLengthRows = 32;
  songSpeed = 4;
  instrumentTable = NewIntArray(InstrumentTableLength);
  instrumentDescriptions = NewTextArray(DescriptionCount);
  songFileName = Text();
  initialOrderText = Text();

  editorFont = nullptr;
  spinnerImage = nullptr;
  // The asset handles are null until HandleStartup loads the font, the image and the seven
  // samples.
  rampSound = rampBSound = rampCSound = sawSound = fxSound = triangleSound = noiseSound = nullptr;

  songPosition = 0;
  patternBaseRow = 0;
  rowInPattern = 0;
  tickCounter = 0;

  rowNote.Fill(0.0f);
  lastRowNote.Fill(0.0f);
  soundingNote.Fill(0.0f);
  arpOffset.Fill(0.0f);
  slideOffset.Fill(0.0f);
  arpCounter.Fill(0);
  sweepCounter.Fill(0);
  envelopeDecay.Fill(0.0f);
  rowInstrument.Fill(0);
  channelVolume.Fill(0.0f);
  rowOctave.Fill(0);
  mainVoice.Fill(nullptr);
  secondVoice.Fill(nullptr);
  noVoice = nullptr;
  channelPwm.Fill(0.0f);
  latchedInstrument.Fill(0);
  latchedOctave.Fill(0);
  pitchEnvelope.Fill(0.0f);
  sweepDirection.Fill(0);

  // The status text matching Standby, "Standby...", is set by HandleStartup.
  playState = Standby;
  statusText = Text();
  // The cursor is 1-based (rows 1 to 32, columns 1 to 8), so these zeros hold only until
  // HandleStartup sets both to 1.
  cursorRow = 0;
  cursorColumn = 0;
  currentOctave = 2;
  currentInstrument = 1;
  lastNoteKey = Text();
  keyboardLayout = Text(u"DE");
  keyboardLayoutIndex = 0;
  // 1.0 enables all four channels.
  channelEnable.Fill(1.0f);
  // Each of the sixteen arrays gets HistoryDepth (32) slots. HandleStartup fills slots 0 to 15 of
  // every array with the blank columns.
  for (TextArray& history : editHistory) history = NewTextArray(HistoryDepth);
  historyIndex = 0;
  clipboardNotes = clipboardVolumes = clipboardInstruments = clipboardOctaves = Text();
  editingFileName = 0;
  editingInstrumentDescription = 0;
  upHeldUpdates = 0;
  downHeldUpdates = 0;

  previewVoice = nullptr;
  previewSecondVoice = nullptr;
  previewPwm = 0.0f;
  previewArpCounter = 0;
  previewSweepCounter = 0;
  previewEnvelopeDecay = 0.0f;
  previewPitchEnvelope = 0.0f;
  previewArpSpeed = 0;
  previewArpOffset = 0.0f;
  previewSweepDirection = 0;

  levelBar.Fill(0);
  channelLabel.Fill(Text());
  return 0;
}

// The object's three handlers, startup, update and render, work only on the globals defined here.
int32_t CreateApplication() {
  // The framework holds the one object for the rest of the run.
  new c_SoundEngine();  // NOLINT(cppcoreguidelines-owning-memory)
  return 0;
}

/*
 * Paints the whole editor each frame from the song and editor globals, in layers: the background
 * and panels, fixed labels and status, the instrument panel, the cursor row bar and text cursor,
 * the pattern and position lines, the spinner arrows, the channel labels and file name, and last
 * the level bars. Later drawing covers earlier drawing, so the order of calls in DrawEditorScreen
 * decides what stays visible. The fixed words are built once in a function-local static, and the
 * other texts are built every frame. Drawing also writes the level bars and channel labels, so a
 * frame changes that display state as well as the screen.
 */
#include "editor/screen/EditorScreen.h"

#include <string>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "core/SoundEngine.h"
#include "editor/EditorState.h"
#include "editor/screen/CellText.h"
#include "editor/screen/PatternView.h"
#include "editor/screen/ScreenState.h"
#include "platform/Graphics.h"
#include "player/Transport.h"

namespace {

struct Colour {
  float r, g, b;
};

constexpr Colour kBackground = {86, 60, 106};
constexpr Colour kTopBar = {38, 38, 38};
constexpr Colour kBlack = {0, 0, 0};
constexpr Colour kText = {148, 144, 164};
constexpr Colour kGrey = {128, 128, 128};
constexpr Colour kCursor = {143, 31, 87};
// The status message stands out as the cursor colour brightened by a fifth.
constexpr Colour kStatus = {kCursor.r * 1.2f, kCursor.g * 1.2f, kCursor.b * 1.2f};
constexpr Colour kWhite = {255, 255, 255};
constexpr Colour kLevelRest = {81, 93, 149};

void SetColour(const Colour& c) { SetDrawColor(c.r, c.g, c.b); }

// The fixed words of the screen, made once: a frame then only builds the texts that
// depend on the globals.
struct FixedTexts {
  Text loadSave{u"load save"};
  Text stopHome{u"stop home"};
  Text playHome{u"play home"};
  Text editUndo{u"edit undo"};
  Text copyTrack{u"copytrack"};
  Text pasteTrack{u"pastetrck"};
  Text description{u"Description:"};
  Text header{u"POS CHN1  CHN2  CHN3  CHN4  POS ## Status: "};
  Text textCursor{u" ["};
  Text on{u"on  "};
  Text off{u"off "};
  Text logo[5] = {
      Text(u"[[[  [  [[  [ ["),
      Text(u"  [ [ [ [ [ [[["),
      Text(u" [  [[[ [[  [[["),
      Text(u"[   [ [ [ [ [ ["),
      Text(u"[[[ [ [ [ [ [ ["),
  };
};

const FixedTexts& Fixed() {
  static const FixedTexts texts;
  return texts;
}

constexpr int32_t kStatusColumn = 43;  // the header's length: the message follows "Status: "
constexpr float kCharWidth = 11;

// Gives 0 for an index outside the table, so the panel can be drawn for any instrument number.
int32_t InstrumentSlot(int32_t instrument, int32_t slot) {
  const int32_t index = instrument * InstrumentSlots + slot;
  return index >= 0 && index < instrumentTable.Length() ? instrumentTable[index] : 0;
}

// Gives the empty text when the instrument number lies outside the description list.
Text CurrentDescription() {
  const int32_t i = currentInstrument;
  return i >= 0 && i < instrumentDescriptions.Length() ? instrumentDescriptions[i] : Text();
}

Text Joined(const char16_t* head, const Text& tail) {
  std::u16string line(head);
  line += tail.Units();
  return Text(std::move(line));
}

void DrawPanelLine(const char16_t* caption, int32_t value, float y) {
  std::u16string line(caption);
  AppendHex2(line, value);
  DrawTextLine(Text(std::move(line)), 385, y);
}

void DrawInstrumentPanel() {
  const int32_t i = currentInstrument;
  DrawPanelLine(u"  INSTRUMENT:", currentInstrument, 144);
  DrawPanelLine(u" OCT:", currentOctave, 360);
  DrawPanelLine(u"         WAV:", InstrumentSlot(i, ParamWav), 168);
  DrawPanelLine(u"         PWM:", InstrumentSlot(i, ParamPwm), 180);
  // SWP and AMT are the high and low four bits of one slot: a slot value of 83 (0x53) shows SWP 05
  // and AMT 03.
  DrawPanelLine(u"         SWP:", InstrumentSlot(i, ParamSweepAmount) / 16, 192);
  DrawPanelLine(u"         ENV:", InstrumentSlot(i, ParamEnv), 204);
  DrawPanelLine(u"         E2P:", InstrumentSlot(i, ParamE2p), 216);
  // Both arpeggio steps share one two-digit hex value: ARP1 3 and ARP2 7 show "37", and the
  // largest pair, 12 and 12, shows "CC".
  DrawPanelLine(u"         ARP:", InstrumentSlot(i, ParamArp1) * 16 + InstrumentSlot(i, ParamArp2), 228);
  DrawPanelLine(u"         SPD:", InstrumentSlot(i, ParamArpSpeed), 240);
  DrawPanelLine(u"         AMT:", InstrumentSlot(i, ParamSweepAmount) % 16, 252);
  DrawPanelLine(u" SPD:", songSpeed, 372);
  DrawPanelLine(u" Len:", songLengthRows / RowsPerPattern, 384);
}

// The bracket follows the text being typed at 11 pixels per character, so a five-character file
// name puts it at x 55. Only when no name is being typed does it mark the pattern cell, at 33
// pixels per column and 12 per row.
void DrawTextCursor() {
  const Text& cursor = Fixed().textCursor;
  if (editingFileName != 0) DrawTextLine(cursor, kCharWidth * static_cast<float>(songFileName.Length()), 441);
  if (editingInstrumentDescription != 0) {
    DrawTextLine(cursor, 385 + kCharWidth * static_cast<float>(CurrentDescription().Length()), 123);
  }
  if (editingFileName == 0 && editingInstrumentDescription == 0) {
    DrawTextLine(cursor, static_cast<float>(33 * cursorColumn), static_cast<float>(12 * cursorRow));
  }
}

void DrawSpinners() {
  // Each pair of arrows stands right of the value it steps.
  static constexpr float kSpinnerAt[14][2] = {
      {561, 144}, {473, 360}, {561, 168}, {561, 180}, {561, 192}, {561, 204}, {561, 228},
      {593, 228}, {561, 240}, {561, 252}, {561, 216}, {473, 372}, {473, 384}, {385, 12},
  };
  SetColour(kWhite);
  // Without its picture there is nothing to show; the click areas work regardless.
  if (!spinnerImage) return;
  // Frame 0 is drawn at each of the fourteen positions that the update handler's spinners test for
  // clicks.
  for (const auto& at : kSpinnerAt) DrawImageFrame(spinnerImage, at[0], at[1], 0);
}

void DrawChannelLabels() {
  std::u16string line(u"    ");
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    // The stored label is "on  " only for an enable value of exactly 1; any other value shows "off
    // ".
    channelLabel[c] = channelEnable[c] == 1.0f ? Fixed().on : Fixed().off;
    if (c > 1) line += u"  ";
    line += channelLabel[c].Units();
  }
  DrawTextLine(Text(std::move(line)), 0, 408);
}

// The value a one-character volume cell reads as a decimal number: "1" to "9" are 1 to 9,
// anything else (the hexadecimal digits above 9 included) 0.
int32_t DecimalCellValue(const Text& column, int32_t index) {
  if (index < 0 || index >= column.Length()) return 0;
  const int32_t low = column.At(index) & 0xFF;
  return low >= '0' && low <= '9' ? low - '0' : 0;
}

bool CellIsEmptyNote(const Text& column, int32_t index) {
  return index >= 0 && index < column.Length() && column.At(index) == u'.';
}

void DrawLevelBars() {
  static constexpr float kBarX[kChannelCount] = {407, 429, 451, 473};
  const int32_t r0 = patternBaseRow + rowInPattern;
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    // A bar jumps to eight times the cell's volume only while playing, on an enabled channel whose
    // top visible row holds a note.
    if (!CellIsEmptyNote(noteColumn[c], r0) && playState == Playing && channelEnable[c] != 0) {
      levelBar[c] = 8 * DecimalCellValue(volumeColumn[c], r0);
    }
    // The bar then falls by 2 each frame, and its colour comes from the value before the fall:
    // volume 8 sets 64, which is drawn as 62 in (141, 33, 89). At 1 or below, the bar rests at 2
    // in the rest colour.
    const int32_t old = levelBar[c];
    levelBar[c] = old - 2;
    if (levelBar[c] <= 1) {
      levelBar[c] = 2;
      SetColour(kLevelRest);
    } else {
      SetDrawColor(static_cast<float>(old + 77), static_cast<float>(97 - old), static_cast<float>(153 - old));
    }
    // The negative height makes the bar grow upwards from y 348.
    FillRect(kBarX[c - 1], 348, 16, static_cast<float>(-levelBar[c]));
  }
}

}  // namespace

int32_t c_SoundEngine::HandleRender() {
  ClearScreen(0, 0, 0);
  DrawEditorScreen();
  return 0;
}

void DrawEditorScreen() {
  const FixedTexts& fixed = Fixed();

  SetColour(kBackground);
  FillRect(0, 0, 640, 475);
  SetColour(kTopBar);
  FillRect(2, 0, 640, 14);
  SetColour(kBlack);
  FillRect(2, 14, 380, 385);
  SetColour(kBackground);
  FillRect(303, 14, 2, 387);
  DrawPositionHighlight();

  SetColour(kText);
  DrawTextLine(fixed.loadSave, 391, 441);
  DrawTextLine(playState == Playing ? fixed.stopHome : fixed.playHome, 520, 323);
  DrawTextLine(fixed.editUndo, 520, 343);
  DrawTextLine(fixed.copyTrack, 520, 363);
  DrawTextLine(fixed.pasteTrack, 520, 383);
  for (int32_t k = 0; k < 5; ++k) DrawTextLine(fixed.logo[k], 425, static_cast<float>(40 + 12 * k));
  DrawTextLine(fixed.description, 442, 106);

  SetColour(kBlack);
  FillRect(394, 122, 236, 18);
  FillRect(4, 440, 385, 18);

  SetColour(kGrey);
  DrawTextLine(CurrentDescription(), 396, 123);
  DrawTextLine(fixed.header, 0, -1);

  SetColour(kStatus);
  {
    // The status is drawn as a second text on the header's line, so it can take a colour different
    // from the header's.
    std::u16string status(kStatusColumn, u' ');
    status += statusText.Units();
    DrawTextLine(Text(std::move(status)), 0, -1);
  }

  SetColour(kText);
  DrawInstrumentPanel();
  DrawTextLine(Joined(u"Layout ", keyboardLayout), 520, 440);

  DrawCursorRowBar();

  SetColour(kCursor);
  DrawTextCursor();

  DrawPatternLines();
  DrawSpinners();

  SetColour(kText);
  DrawChannelLabels();
  DrawTextLine(Joined(u" ", songFileName), 0, 441);

  DrawLevelBars();
}

/*
 * Checks that InitGlobals puts every global back to its default and that startup builds the blank
 * song, its undo snapshots, cursor, status and update rate, and loads the font, spinner image and
 * samples from the data folder. Each Global pairs a setter that moves one global off its default
 * with a check that it holds that default. The first test runs the app, changes every global,
 * reruns only the initialisation and checks each one. DataFolderWithout copies the assets into a
 * fresh temporary folder, leaving some out, so startup can be run without them; those tests remove
 * the folder at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/PreviewState.h"
#include "editor/screen/ScreenState.h"
#include "platform/App.h"
#include "player/Transport.h"
#include "player/VoiceState.h"
#include "tests/support/AppHarness.h"

namespace fs = std::filesystem;

namespace {

// The assets DataFolderWithout copies from the build's data folder; a file not named here is
// absent from every temporary folder, so startup from such a folder treats it as missing.
const char* const kAssetFiles[] = {"tavofont.png", "tavo_font.png", "button1.png", "ramp_64.wav", "ramp_b_64.wav",
                                   "ramp_c_64.wav", "saw_64.wav",   "fx2b.wav",    "tri_64.wav",  "hnoise.wav"};

// A data folder holding the build's assets but the ones named.
std::string DataFolderWithout(std::initializer_list<std::string> missing) {
  // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array and
  // not a string literal.
  char folder[] = "/tmp/zarn-startup-XXXXXX";
  // Without a folder no test here can go on, so the process stops.
  if (mkdtemp(folder) == nullptr) std::abort();
  for (const char* name : kAssetFiles) {
    bool skip = false;
    // A name in the list matches at most once per asset, so listing a name twice changes nothing.
    for (const std::string& m : missing) skip = skip || m == name;
    // copy_file with default options fails if the target exists; the folder is newly made, so no
    // target does.
    if (!skip) fs::copy_file(fs::path(harness::BuildDataFolder()) / name, fs::path(folder) / name);
  }
  // The array is local, so the path leaves as a std::string copy.
  return folder;
}

// One global: how to give it another value, and whether it holds its default.
struct Global {
  // Printed with a failing check, so the report names the global that kept its changed value.
  const char* name;
  // Sets the global to a value chosen to differ from its default.
  std::function<void()> change;
  // True when the global equals its default again.
  std::function<bool()> holdsDefault;
};

template <class T>
Global Value(const char* name, T& global, T byDefault, T other) {
  return {name, [&global, other] { global = other; }, [&global, byDefault] { return global == byDefault; }};
}

template <class T>
Global Family(const char* name, PerChannel<T>& global, T byDefault, T other) {
  return {name, [&global, other] { global.Fill(other); },
          [&global, byDefault] {
            // Channels are counted from 1 to kChannelCount inclusive; index 0 is not checked.
            for (int32_t c = 1; c <= kChannelCount; ++c) {
              // Written as a negated == so that T needs only operator==.
              if (!(global[c] == byDefault)) return false;
            }
            return true;
          }};
}

// Every global but the arrays, which are checked one by one.
std::vector<Global> ScalarGlobals() {
  // One shared, non-null sound stands for every changed SoundRef, so each such global then differs
  // from an empty SoundRef().
  const SoundRef sound = std::make_shared<c_Sound>();
  // A default-constructed Text is the default of every text global; "x" is the changed value.
  const Text none;
  const Text text(u"x");
  // Each entry gives the default first and the changed value second, for example songLengthRows
  // goes from its default 32 to 64 and must be 32 again after InitGlobals.
  return {
      Value("songLengthRows", songLengthRows, 32, 64),
      Value("songSpeed", songSpeed, 4, 6),
      Value("songFileName", songFileName, none, text),
      Value("initialOrderText", initialOrderText, none, text),
      Value("editorFont", editorFont, FontRef(), std::make_shared<c_Font>()),
      Value("spinnerImage", spinnerImage, ImageRef(), std::make_shared<c_Image>()),
      Value("rampSound", rampSound, SoundRef(), sound),
      Value("rampBSound", rampBSound, SoundRef(), sound),
      Value("rampCSound", rampCSound, SoundRef(), sound),
      Value("sawSound", sawSound, SoundRef(), sound),
      Value("fxSound", fxSound, SoundRef(), sound),
      Value("triangleSound", triangleSound, SoundRef(), sound),
      Value("noiseSound", noiseSound, SoundRef(), sound),
      Value("songPosition", songPosition, 0, 3),
      Value("patternBaseRow", patternBaseRow, 0, 96),
      Value("rowInPattern", rowInPattern, 0, 5),
      Value("tickCounter", tickCounter, 0, 2),
      Family("rowNote", rowNote, 0.0f, 3.0f),
      Family("lastRowNote", lastRowNote, 0.0f, 3.0f),
      Family("soundingNote", soundingNote, 0.0f, 3.0f),
      Family("arpOffset", arpOffset, 0.0f, 4.0f),
      Family("slideOffset", slideOffset, 0.0f, 0.5f),
      Family("arpCounter", arpCounter, 0, 2),
      Family("sweepCounter", sweepCounter, 0, 2),
      Family("envelopeDecay", envelopeDecay, 0.0f, 0.5f),
      Family("rowInstrument", rowInstrument, 0, 2),
      Family("channelVolume", channelVolume, 0.0f, 0.5f),
      Family("rowOctave", rowOctave, 0, 2),
      Family("mainVoice", mainVoice, SoundRef(), sound),
      Family("secondVoice", secondVoice, SoundRef(), sound),
      Value("noVoice", noVoice, SoundRef(), sound),
      Family("channelPwm", channelPwm, 0.0f, 3.0f),
      Family("latchedInstrument", latchedInstrument, 0, 2),
      Family("latchedOctave", latchedOctave, 0, 2),
      Family("pitchEnvelope", pitchEnvelope, 0.0f, 0.5f),
      Family("sweepDirection", sweepDirection, 0, -1),
      Value("playState", playState, static_cast<int32_t>(Standby), static_cast<int32_t>(Playing)),
      Value("statusText", statusText, none, text),
      Value("cursorRow", cursorRow, 0, 7),
      Value("cursorColumn", cursorColumn, 0, 3),
      Value("currentOctave", currentOctave, 2, 3),
      Value("currentInstrument", currentInstrument, 1, 9),
      Value("lastNoteKey", lastNoteKey, none, text),
      Value("keyboardLayout", keyboardLayout, Text(u"DE"), Text(u"US")),
      Value("keyboardLayoutIndex", keyboardLayoutIndex, 0, 1),
      Family("channelEnable", channelEnable, 1.0f, 0.0f),
      Value("historyIndex", historyIndex, 0, 5),
      Value("clipboardNotes", clipboardNotes, none, text),
      Value("clipboardVolumes", clipboardVolumes, none, text),
      Value("clipboardInstruments", clipboardInstruments, none, text),
      Value("clipboardOctaves", clipboardOctaves, none, text),
      Value("editingFileName", editingFileName, 0, 1),
      Value("editingInstrumentDescription", editingInstrumentDescription, 0, 1),
      Value("upHeldUpdates", upHeldUpdates, 0, 12),
      Value("downHeldUpdates", downHeldUpdates, 0, 12),
      Value("previewVoice", previewVoice, SoundRef(), sound),
      Value("previewSecondVoice", previewSecondVoice, SoundRef(), sound),
      Value("previewPwm", previewPwm, 0.0f, 3.0f),
      Value("previewArpCounter", previewArpCounter, 0, 2),
      Value("previewSweepCounter", previewSweepCounter, 0, 2),
      Value("previewEnvelopeDecay", previewEnvelopeDecay, 0.0f, 0.5f),
      Value("previewPitchEnvelope", previewPitchEnvelope, 0.0f, 0.5f),
      Value("previewArpSpeed", previewArpSpeed, 0, 3),
      Value("previewArpOffset", previewArpOffset, 0.0f, 4.0f),
      Value("previewSweepDirection", previewSweepDirection, 0, -1),
      Family("levelBar", levelBar, 0, 20),
      Family("channelLabel", channelLabel, none, text),
      Value("defaultImageFlags", defaultImageFlags, 0, 1),
  };
}

// The test program runs InitGlobals many times, so every default is given, none is left
// to the zeros a global starts with.
TEST(InitGlobals, EveryGlobalHasItsDefault) {
  // Startup runs first so that a full set of state exists to be overwritten.
  harness::StartApp();  // the blank song, the snapshots, the assets and the update rate
  const std::vector<Global> globals = ScalarGlobals();
  for (const Global& g : globals) g.change();
  // Each array is changed at its last index (255 of 256, 254 of 255, 31 of 32), which only a reset
  // covering the whole length clears.
  orderList[255] = 9;
  instrumentTable[254] = 9;
  instrumentDescriptions[31] = Text(u"x");
  // Only InitGlobals runs here, not the startup handler, so the expectations below are its bare
  // defaults: empty columns and snapshots, zero arrays, an update rate of 0.
  harness::InitOnly();

  for (const Global& g : globals) EXPECT_TRUE(g.holdsDefault()) << g.name;
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    EXPECT_TRUE(ColumnByIndex(k).Empty());
    // The history is allocated to HistoryDepth slots for each column even though every slot stays
    // empty.
    ASSERT_EQ(editHistory[k].Length(), HistoryDepth);
    for (int32_t s = 0; s < HistoryDepth; ++s) EXPECT_TRUE(editHistory[k][s].Empty());
  }
  ASSERT_EQ(orderList.Length(), 256);
  for (int32_t j = 0; j < 256; ++j) EXPECT_EQ(orderList[j], 0);
  ASSERT_EQ(instrumentTable.Length(), 255);
  for (int32_t j = 0; j < 255; ++j) EXPECT_EQ(instrumentTable[j], 0);
  ASSERT_EQ(instrumentDescriptions.Length(), 32);
  for (int32_t j = 0; j < 32; ++j) EXPECT_TRUE(instrumentDescriptions[j].Empty());
  // Startup sets this to 51; InitGlobals alone leaves it at 0.
  EXPECT_EQ(UpdatesPerSecondSetting(), 0);
}

TEST(HandleStartup, BlankSongSnapshotsCursorAndStatus) {
  harness::StartApp();
  const Text dots = TextRepeat(u'.', ColumnLength);
  const Text zeros = TextRepeat(u'0', ColumnLength);
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    // The first four columns start as rows of '.', every other column as rows of '0', each
    // ColumnLength units long.
    const Text& expected = k < 4 ? dots : zeros;
    EXPECT_EQ(ColumnByIndex(k), expected) << "column " << k;
    // Startup stores the blank song into the first 16 snapshot slots and leaves the rest empty.
    for (int32_t s = 0; s < 16; ++s) EXPECT_EQ(editHistory[k][s], expected) << "column " << k << " slot " << s;
    for (int32_t s = 16; s < HistoryDepth; ++s) EXPECT_TRUE(editHistory[k][s].Empty());
  }
  EXPECT_EQ(historyIndex, 0);
  for (int32_t j = 0; j < 256; ++j) EXPECT_EQ(orderList[j], 0);
  EXPECT_EQ(statusText, Text(u"Standby..."));
  EXPECT_EQ(playState, Standby);
  // Cursor row and column count from 1.
  EXPECT_EQ(cursorRow, 1);
  EXPECT_EQ(cursorColumn, 1);
  EXPECT_EQ(songPosition, 0);
  EXPECT_EQ(UpdatesPerSecondSetting(), 51);
  for (int32_t j = 0; j < 255; ++j) EXPECT_EQ(instrumentTable[j], 0);
}

TEST(HandleStartup, LoadsEveryAsset) {
  harness::StartApp();
  ASSERT_TRUE(editorFont);
  // Startup also makes the loaded font current.
  EXPECT_EQ(CurrentFont(), editorFont);
  // The screen's font, unpadded: eleven pixels a character.
  EXPECT_FALSE(editorFont->padded);
  EXPECT_EQ(editorFont->glyphWidth, 11);
  EXPECT_TRUE(spinnerImage);
  // Each global is paired with the file it must come from.
  const std::pair<const SoundRef*, const char16_t*> sounds[] = {
      {&rampSound, u"ramp_64.wav"}, {&rampBSound, u"ramp_b_64.wav"}, {&rampCSound, u"ramp_c_64.wav"},
      {&sawSound, u"saw_64.wav"},   {&fxSound, u"fx2b.wav"},         {&triangleSound, u"tri_64.wav"},
      {&noiseSound, u"hnoise.wav"},
  };
  for (const auto& [sound, file] : sounds) {
    // Failures inside the loop are labelled with the file name.
    SCOPED_TRACE(Text(file).ToUtf8());
    ASSERT_TRUE(*sound);
    const SoundRef expected = LoadSoundFile(Text(file));
    ASSERT_TRUE(expected);
    // A fresh LoadSoundFile of the same file must give identical sample data, so a global loaded
    // from the wrong file fails.
    EXPECT_EQ((*sound)->data, expected->data);
  }
}

TEST(HandleStartup, AMissingSampleOrFontLeavesItsGlobalNoneWithoutAMessage) {
  // The noise sample and tavofont.png are left out; tavo_font.png and button1.png are still
  // copied.
  const std::string folder = DataFolderWithout({"hnoise.wav", "tavofont.png"});
  // Anything startup prints to standard output is captured; the expectation is that nothing is
  // printed.
  testing::internal::CaptureStdout();
  harness::StartApp(folder);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(noiseSound);
  // The other samples still load, so a missing file leaves only its own global empty.
  EXPECT_TRUE(rampSound);
  EXPECT_TRUE(triangleSound);
  EXPECT_FALSE(editorFont);
  // The framework's own padded font stands in.
  ASSERT_TRUE(CurrentFont());
  EXPECT_TRUE(CurrentFont()->padded);
  // Startup still reaches its status text with files missing.
  EXPECT_EQ(statusText, Text(u"Standby..."));
  fs::remove_all(folder);
}

TEST(HandleStartup, WithNoFontAtAllNoFontIsCurrent) {
  // All three image files are left out, so neither a font nor the spinner image can load.
  const std::string folder = DataFolderWithout({"tavofont.png", "tavo_font.png", "button1.png"});
  harness::StartApp(folder);
  EXPECT_FALSE(CurrentFont());
  EXPECT_FALSE(spinnerImage);
  fs::remove_all(folder);
}

TEST(Application, ASecondApplicationObjectIsARuntimeError) {
  harness::StartApp();
  // EXPECT_EXIT runs the block in a child process and matches its standard error against the
  // pattern; ^ and $ require the message to be exactly that one line, and the exit code must be
  // 255.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the report goes to standard output; let the death test see it
        CreateApplication();
      },
      testing::ExitedWithCode(255), "^Ostrel Runtime Error : App has already been created\n$");
}

}  // namespace

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/screen/ScreenState.h"
#include "platform/App.h"
#include "player/Transport.h"
#include "player/VoiceState.h"
#include "tests/support/AppHarness.h"

namespace fs = std::filesystem;

namespace {

const char* const kAssetFiles[] = {"tavofont.png", "tavo_font.png", "button1.png", "ramp_64.wav", "ramp_b_64.wav",
                                   "ramp_c_64.wav", "saw_64.wav",   "fx2b.wav",    "tri_64.wav",  "hnoise.wav"};

// A data folder holding the build's assets but the ones named.
std::string DataFolderWithout(std::initializer_list<std::string> missing) {
  char folder[] = "/tmp/zarn-startup-XXXXXX";
  if (mkdtemp(folder) == nullptr) std::abort();
  for (const char* name : kAssetFiles) {
    bool skip = false;
    for (const std::string& m : missing) skip = skip || m == name;
    if (!skip) fs::copy_file(fs::path(harness::BuildDataFolder()) / name, fs::path(folder) / name);
  }
  return folder;
}

TEST(InitGlobals, EveryGlobalHasItsDefault) {
  harness::InitOnly();
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    EXPECT_TRUE(ColumnByIndex(k).Empty());
    ASSERT_EQ(editHistory[k].Length(), HistoryDepth);
    for (int32_t s = 0; s < HistoryDepth; ++s) EXPECT_TRUE(editHistory[k][s].Empty());
  }
  ASSERT_EQ(orderList.Length(), 256);
  for (int32_t j = 0; j < 256; ++j) EXPECT_EQ(orderList[j], 0);
  ASSERT_EQ(instrumentTable.Length(), 255);
  for (int32_t j = 0; j < 255; ++j) EXPECT_EQ(instrumentTable[j], 0);
  ASSERT_EQ(instrumentDescriptions.Length(), 32);
  EXPECT_EQ(playState, Standby);
  EXPECT_EQ(songSpeed, 4);
  EXPECT_EQ(songLengthRows, 32);
  EXPECT_EQ(currentInstrument, 1);
  EXPECT_EQ(currentOctave, 2);
  EXPECT_EQ(keyboardLayout, Text(u"DE"));
  EXPECT_EQ(cursorRow, 0);
  EXPECT_EQ(cursorColumn, 0);
  EXPECT_TRUE(statusText.Empty());
  for (int32_t c = 1; c <= 4; ++c) {
    EXPECT_EQ(channelEnable[c], 1.0f);
    EXPECT_EQ(levelBar[c], 0);
    EXPECT_FALSE(mainVoice[c]);
    EXPECT_EQ(latchedInstrument[c], 0);
  }
  EXPECT_FALSE(editorFont);
  EXPECT_FALSE(rampSound);
  EXPECT_EQ(UpdatesPerSecondSetting(), 0);
  EXPECT_EQ(defaultImageFlags, 0);
}

TEST(HandleStartup, BlankSongSnapshotsCursorAndStatus) {
  harness::StartApp();
  const Text dots = TextRepeat(u'.', ColumnLength);
  const Text zeros = TextRepeat(u'0', ColumnLength);
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    const Text& expected = k < 4 ? dots : zeros;
    EXPECT_EQ(ColumnByIndex(k), expected) << "column " << k;
    for (int32_t s = 0; s < 16; ++s) EXPECT_EQ(editHistory[k][s], expected) << "column " << k << " slot " << s;
    for (int32_t s = 16; s < HistoryDepth; ++s) EXPECT_TRUE(editHistory[k][s].Empty());
  }
  EXPECT_EQ(historyIndex, 0);
  for (int32_t j = 0; j < 256; ++j) EXPECT_EQ(orderList[j], 0);
  EXPECT_EQ(statusText, Text(u"Standby..."));
  EXPECT_EQ(playState, Standby);
  EXPECT_EQ(cursorRow, 1);
  EXPECT_EQ(cursorColumn, 1);
  EXPECT_EQ(songPosition, 0);
  EXPECT_EQ(UpdatesPerSecondSetting(), 51);
  for (int32_t j = 0; j < 255; ++j) EXPECT_EQ(instrumentTable[j], 0);
}

TEST(HandleStartup, LoadsEveryAsset) {
  harness::StartApp();
  EXPECT_TRUE(editorFont);
  EXPECT_EQ(CurrentFont(), editorFont);
  EXPECT_TRUE(spinnerImage);
  for (const SoundRef* s : {&rampSound, &rampBSound, &rampCSound, &sawSound, &fxSound, &triangleSound, &noiseSound}) {
    EXPECT_TRUE(*s);
  }
}

TEST(HandleStartup, AMissingSampleOrFontLeavesItsGlobalNoneWithoutAMessage) {
  const std::string folder = DataFolderWithout({"hnoise.wav", "tavofont.png"});
  testing::internal::CaptureStdout();
  harness::StartApp(folder);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(noiseSound);
  EXPECT_TRUE(rampSound);
  EXPECT_TRUE(triangleSound);
  EXPECT_FALSE(editorFont);
  // The framework's own padded font stands in.
  ASSERT_TRUE(CurrentFont());
  EXPECT_TRUE(CurrentFont()->padded);
  EXPECT_EQ(statusText, Text(u"Standby..."));
  fs::remove_all(folder);
}

TEST(HandleStartup, WithNoFontAtAllNoFontIsCurrent) {
  const std::string folder = DataFolderWithout({"tavofont.png", "tavo_font.png", "button1.png"});
  harness::StartApp(folder);
  EXPECT_FALSE(CurrentFont());
  EXPECT_FALSE(spinnerImage);
  fs::remove_all(folder);
}

TEST(Application, ASecondApplicationObjectIsARuntimeError) {
  harness::StartApp();
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the report goes to standard output; let the death test see it
        CreateApplication();
      },
      testing::ExitedWithCode(255), "Ostrel Runtime Error : App has already been created");
}

}  // namespace

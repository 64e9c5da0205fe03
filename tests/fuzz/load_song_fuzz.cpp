// The song loader on arbitrary file bytes: the real LoadSong, a scripted file chooser and
// a real file in a fixed folder. Any crash, sanitizer report or broken song shape stops.
#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "platform/Files.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace {

const char kFolder[] = "/tmp/zarn-load-song-fuzz";

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "broken song after load: %s\n", what);
  std::abort();
}

void CheckSong() {
  const int32_t length = noteColumn[1].Length();
  Require(length == ColumnLength || (length > ColumnLength && length % RowsPerPattern == 0), "column length");
  for (int32_t k = 0; k < kColumnStringCount; ++k) Require(ColumnByIndex(k).Length() == length, "columns differ");
  Require(orderList.Length() == OrderListLength && instrumentTable.Length() == InstrumentTableLength, "arrays");
  for (int32_t j = 1; j < DescriptionCount; ++j) {
    Require(instrumentDescriptions[j].Length() <= DescriptionLength, "description length");
  }
  Require(songSpeed >= 1, "speed");
  // What a save would write must match the layout it announces. An order entry of up to
  // 65535 makes that text tens of megabytes; songs of up to 32 patterns keep the runs fast.
  int32_t largest = 0;
  for (int32_t k = 0; k < OrderListLength; ++k) largest = orderList[k] > largest ? orderList[k] : largest;
  if (largest >= 32) return;
  const Text text = BuildSongFileText();
  Require(text.At(6) == largest + 1 && text.Length() == 1163 + 512 * (largest + 1), "saved layout");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
  mkdir(kFolder, 0755);
  mkdir((std::string(kFolder) + "/songs").c_str(), 0755);
  harness::StartApp(kFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = std::string(kFolder) + "/songs/input.dat";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (size != 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  recording::QueueChooseFileAnswer(Text(u"C:\\anywhere\\songs\\input.dat"));
  const Text status = LoadSong();
  Require(status == Text(u"File Loaded...") || status == Text(u"Loading Failed!"), "status");
  recording::ResetDialogs();
  CheckSong();
  return 0;
}

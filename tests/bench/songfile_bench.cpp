// Saving and loading the largest song: 256 patterns, every column full.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "platform/Files.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace {

// A song whose order list names pattern 255, with cells that are not all one byte.
std::string LargestSongFolder() {
  // The folder is kept across calls, so the song is built and saved once per process. Each
  // benchmark calls this first, and later calls return at once with the song state still in place.
  static std::string folder;
  if (!folder.empty()) return folder;
  char pattern[] = "/tmp/zarn-bench-songs-XXXXXX";
  folder = mkdtemp(pattern);
  // Removes the folder and the saved song when the process exits.
  std::atexit([] { std::filesystem::remove_all(folder); });
  std::filesystem::create_directory(folder + "/songs");
  harness::StartApp(folder);
  // Order entry k names pattern 255 - k, so entry 0 names 255 and the saved text holds all 256
  // patterns.
  for (int32_t k = 0; k < OrderListLength; ++k) orderList[k] = 255 - k;
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    std::u16string column(ColumnLength, k < 4 ? u'q' : u'7');
    // Every fifth unit becomes 0xFC + i % 3000: i = 0 gives 0xFC and i = 5 gives 0x101, so units
    // wider than one byte are spread through each column.
    for (size_t i = 0; i < column.size(); i += 5) column[i] = static_cast<char16_t>(0xFC + i % 3000);
    ColumnByIndex(k) = Text(column);
  }
  for (int32_t k = 0; k < 249; ++k) instrumentTable[k] = k;
  recording::QueueAskOkCancelAnswer(true);
  SaveSong(Text(u"largest.dat"));
  return folder;
}

void BM_SaveLargestSong(benchmark::State& state) {
  LargestSongFolder();
  for (auto _ : state) {
    // The answer is queued again on every pass, so each save finds one waiting.
    recording::QueueAskOkCancelAnswer(true);
    benchmark::DoNotOptimize(SaveSong(Text(u"largest.dat")));
  }
  recording::ResetDialogs();
}
BENCHMARK(BM_SaveLargestSong)->Unit(benchmark::kMillisecond);

void BM_LoadLargestSong(benchmark::State& state) {
  LargestSongFolder();
  for (auto _ : state) {
    // LoadSong reads only the name after songs\, so this path reads largest.dat from the data
    // folder's songs folder.
    recording::QueueChooseFileAnswer(Text(u"\\x\\songs\\largest.dat"));
    benchmark::DoNotOptimize(LoadSong());
  }
  recording::ResetDialogs();
}
BENCHMARK(BM_LoadLargestSong)->Unit(benchmark::kMillisecond);

// The same without the disk: building the text, and taking a text apart.
void BM_BuildLargestSongText(benchmark::State& state) {
  LargestSongFolder();
  for (auto _ : state) benchmark::DoNotOptimize(BuildSongFileText());
}
BENCHMARK(BM_BuildLargestSongText)->Unit(benchmark::kMicrosecond);

void BM_ReadLargestSongText(benchmark::State& state) {
  LargestSongFolder();
  const Text text = BuildSongFileText();
  for (auto _ : state) benchmark::DoNotOptimize(ReadSongFileText(text));
}
BENCHMARK(BM_ReadLargestSongText)->Unit(benchmark::kMicrosecond);

}  // namespace

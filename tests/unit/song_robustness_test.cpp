// Thousands of generated, cut and mutated song files through the real LoadSong: none may
// break the song document's shape, and a save afterwards must match its layout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "platform/Files.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// What the code that plays, edits and draws the song may count on after any load.
void ExpectSaneSong(const std::string& context) {
  const int32_t length = noteColumn[1].Length();
  const bool fullLength = length == ColumnLength || (length > ColumnLength && length % RowsPerPattern == 0);
  ASSERT_TRUE(fullLength) << context << ": column of " << length;
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    ASSERT_EQ(ColumnByIndex(k).Length(), length) << context << ": column " << k;
  }
  ASSERT_EQ(orderList.Length(), OrderListLength) << context;
  ASSERT_EQ(instrumentTable.Length(), InstrumentTableLength) << context;
  ASSERT_EQ(instrumentDescriptions.Length(), DescriptionCount) << context;
  for (int32_t k = 0; k < OrderListLength; ++k) ASSERT_TRUE(orderList[k] >= 0 && orderList[k] <= 0xFFFF) << context;
  for (int32_t k = 0; k < InstrumentTableLength; ++k) ASSERT_TRUE(instrumentTable[k] >= 0 && instrumentTable[k] <= 0xFFFF);
  for (int32_t j = 1; j < DescriptionCount; ++j) ASSERT_LE(instrumentDescriptions[j].Length(), DescriptionLength);
  ASSERT_TRUE(songSpeed >= 1 && songSpeed <= 0xFFFF) << context;
  ASSERT_TRUE(songLengthRows >= 0 && songLengthRows <= 0xFFFF * RowsPerPattern && songLengthRows % 32 == 0);
}

class SongRobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Memory-backed when there is one: every save syncs to disk, and thousands add up.
    std::string pattern = fs::is_directory("/dev/shm") ? "/dev/shm/zarn-robust-XXXXXX" : "/tmp/zarn-robust-XXXXXX";
    ASSERT_NE(mkdtemp(&pattern[0]), nullptr);
    folder_ = pattern;
    fs::create_directory(folder_ + "/songs");
    harness::StartApp(folder_);
  }
  void TearDown() override {
    fs::remove_all(folder_);
    SetDataFolder(harness::BuildDataFolder());
  }

  Text LoadBytes(const Bytes& bytes) {
    {
      std::ofstream out(folder_ + "/songs/case.dat", std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    recording::QueueChooseFileAnswer(TextFromUtf8("\\x\\songs\\case.dat"));
    return LoadSong();
  }

  // A saved song of pattern count n with random cells, numbers and descriptions.
  std::u16string RandomSong(std::mt19937& rng, int32_t n) {
    std::uniform_int_distribution<int32_t> any(0, 0xFFFF);
    std::uniform_int_distribution<int32_t> small(0, 300);
    std::u16string t = u"ZRN1";
    t += static_cast<char16_t>(small(rng));
    t += static_cast<char16_t>(small(rng) % 20);
    t += static_cast<char16_t>(n);
    const std::u16string keys = u"ysxdcvgbhnjmq2w3er5t6z7ui9o0p.<+#-0123456789ABCDEF";
    for (int32_t i = 0; i < 512 * n; ++i) {
      t += rng() % 8 == 0 ? static_cast<char16_t>(any(rng)) : keys[rng() % keys.size()];
    }
    std::uniform_int_distribution<int32_t> order(0, std::max(0, n - 1));
    for (int32_t k = 0; k < 256; ++k) t += static_cast<char16_t>(rng() % 50 == 0 ? small(rng) : order(rng));
    for (int32_t k = 0; k < 249; ++k) t += static_cast<char16_t>(rng() % 10 == 0 ? any(rng) : small(rng) % 256);
    for (int32_t k = 0; k < 651; ++k) t += static_cast<char16_t>(rng() % 4 == 0 ? any(rng) : u'a' + rng() % 26);
    return t;
  }

  Bytes Mutate(std::mt19937& rng, Bytes bytes) {
    const int32_t edits = 1 + static_cast<int32_t>(rng() % 8);
    for (int32_t e = 0; e < edits && !bytes.empty(); ++e) {
      const size_t at = rng() % bytes.size();
      switch (rng() % 6) {
        case 0: bytes[at] ^= static_cast<uint8_t>(1u << (rng() % 8)); break;
        case 1: bytes[at] = static_cast<uint8_t>(rng()); break;
        case 2: bytes.resize(at); break;                                      // cut short
        case 3: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng())); break;
        case 4: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        default: {                                                             // a byte-order mark
          static const Bytes marks[] = {{0xFE, 0xFF}, {0xFF, 0xFE}, {0xEF, 0xBB, 0xBF}};
          const Bytes& m = marks[rng() % 3];
          bytes.insert(bytes.begin(), m.begin(), m.end());
        }
      }
    }
    return bytes;
  }

  std::string folder_;
};

TEST_F(SongRobustnessTest, GeneratedAndMutatedFilesKeepTheSongSane) {
  std::mt19937 rng(20240611);
  int32_t loaded = 0;
  for (int32_t i = 0; i < 3000; ++i) {
    const std::string context = "case " + std::to_string(i);
    // Mostly pattern counts of real songs; some above 256, and some of zero.
    const int32_t n = i % 50 == 0 ? 257 + static_cast<int32_t>(rng() % 60) : static_cast<int32_t>(rng() % 12);
    Bytes bytes = EncodeUnitsAsUtf8(Text(RandomSong(rng, n)));
    switch (i % 4) {
      case 0: break;  // as saved
      case 1: bytes = Mutate(rng, bytes); break;
      case 2: bytes.resize(rng() % (bytes.size() + 1)); break;
      default: {      // no song at all
        bytes.resize(rng() % 4000);
        for (uint8_t& b : bytes) b = static_cast<uint8_t>(rng());
      }
    }
    const Text status = LoadBytes(bytes);
    ASSERT_TRUE(status == Text(u"File Loaded...") || status == Text(u"Loading Failed!")) << context;
    if (status == Text(u"File Loaded...")) ++loaded;
    ExpectSaneSong(context);
    if (HasFatalFailure()) return;

    // Now and then a save of what was loaded must give a file that matches its layout.
    if (i % 25 == 0) {
      const Text text = BuildSongFileText();
      const int32_t storedN = text.At(6);
      ASSERT_EQ(text.Length(), 1163 + 512 * storedN) << context;
      int32_t largest = 0;
      for (int32_t k = 0; k < OrderListLength; ++k) largest = std::max(largest, orderList[k]);
      ASSERT_EQ(storedN, largest + 1) << context;
      recording::QueueAskOkCancelAnswer(true);
      ASSERT_EQ(SaveSong(Text(u"resaved.dat")), Text(u"File Saved...")) << context;
      Bytes file;
      ASSERT_TRUE(ReadWholeFileBytes(folder_ + "/songs/resaved.dat", &file));
      ASSERT_EQ(DecodeTextFileBytes(file).Units(), text.Units()) << context;
    }
  }
  // The generator must reach the loader's accepting paths, not only its refusals.
  EXPECT_GT(loaded, 900);
}

}  // namespace

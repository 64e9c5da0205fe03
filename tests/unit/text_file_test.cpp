/*
 * Tests how file bytes become text: a byte order mark selects UTF-16 in either byte order or
 * UTF-8, marked or unmarked UTF-8 is decoded in its one-, two- and three-byte forms, and input
 * that is not valid that way falls back to one code unit per byte. Further tests check that every
 * 16-bit code unit survives the UTF-8 writer and the decoder, how data paths are resolved against
 * the data folder, and a write and read of a whole text file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "tests/support/AppHarness.h"
#include "tests/support/ScratchFolder.h"

namespace {

// Each int is cut to its low eight bits, so the tables can be written as plain hex literals.
std::vector<uint8_t> Bytes(std::initializer_list<int> b) {
  std::vector<uint8_t> v;
  for (int x : b) v.push_back(static_cast<uint8_t>(x));
  return v;
}

// what labels a failing case, bytes is the file content and units the code units it must decode
// to.
struct DecodeCase {
  const char* what;
  std::vector<uint8_t> bytes;
  std::u16string units;
};

TEST(TextFileDecoder, ByteOrderMarksUtf8AndTheByteFallback) {
  // The expected results show that one bad sequence anywhere sends the whole input to the byte
  // fallback, and after a UTF-8 mark only the bytes following the mark are kept.
  const DecodeCase cases[] = {
      {"UTF-16 big-endian", Bytes({0xFE, 0xFF, 0x00, 0x41, 0x20, 0xAC}), u"A\u20AC"},
      {"UTF-16 little-endian, odd byte dropped", Bytes({0xFF, 0xFE, 0x41, 0x00, 0xAC, 0x20, 0x7A}), u"A\u20AC"},
      {"UTF-8 with its mark", Bytes({0xEF, 0xBB, 0xBF, 0x5A, 0xC3, 0x88}), u"Z\u00C8"},
      {"UTF-8 without a mark", Bytes({0x5A, 0x00, 0xE2, 0x82, 0xAC}), std::u16string(u"Z\0\u20AC", 3)},
      {"a lone surrogate as three bytes", Bytes({0xED, 0xA0, 0x80, 0x31}), std::u16string{0xD800, u'1'}},
      {"U+FFFF as three bytes", Bytes({0xEF, 0xBF, 0xBF}), std::u16string{0xFFFF}},
      {"malformed: bytes one by one", Bytes({0x41, 0xC3, 0x41}), std::u16string{0x41, 0xC3, 0x41}},
      {"cut off: bytes one by one", Bytes({0x41, 0xE2, 0x82}), std::u16string{0x41, 0xE2, 0x82}},
      {"malformed after a mark: the bytes after it", Bytes({0xEF, 0xBB, 0xBF, 0xFF}), std::u16string{0xFF}},
      {"four-byte form is refused", Bytes({0xF0, 0x9F, 0x98, 0x80}), std::u16string{0xF0, 0x9F, 0x98, 0x80}},
      {"overlong two bytes are refused", Bytes({0x41, 0xC1, 0xBF}), std::u16string{0x41, 0xC1, 0xBF}},
      {"overlong three bytes are refused", Bytes({0xE0, 0x9F, 0xBF}), std::u16string{0xE0, 0x9F, 0xBF}},
      {"a third byte that does not continue", Bytes({0xE2, 0x82, 0x41}), std::u16string{0xE2, 0x82, 0x41}},
      {"empty", Bytes({}), u""},
  };
  // Comparing Units() as a u16string counts embedded zero units and lone surrogates.
  for (const DecodeCase& c : cases) EXPECT_EQ(DecodeTextFileBytes(c.bytes).Units(), c.units) << c.what;
}

TEST(TextFileDecoder, ReadsBackEveryCodeUnitTheWriterWrites) {
  std::u16string all;
  // All 65536 code units, including zero and lone surrogates.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) all.push_back(static_cast<char16_t>(u));
  const Text text(all);
  // The round trip holds only if the writer gives every unit, even a lone surrogate, a form the
  // decoder accepts, so the whole text never falls back to bytes.
  EXPECT_EQ(DecodeTextFileBytes(EncodeUnitsAsUtf8(text)).Units(), all);
  EXPECT_EQ(EncodeUnitsAsUtf8(Text(u"\u00C8")), Bytes({0xC3, 0x88}));
  EXPECT_EQ(EncodeUnitsAsUtf8(TextFromCodeUnit(0)), Bytes({0x00}));
}

TEST(DataPaths, SchemeBareNamesAndBackslashes) {
  // The data folder is process-wide state; the path tests below resolve against it.
  SetDataFolder("/tmp/zarn-data");
  // The scheme prefix is replaced by the folder, a backslash becomes a slash, a bare name goes
  // into the folder even when it starts with a dot, and paths starting with ./ or / pass through
  // unchanged.
  EXPECT_EQ(ResolveDataPath(Text(u"ostrel://data/songs/a.dat")), "/tmp/zarn-data/songs/a.dat");
  EXPECT_EQ(ResolveDataPath(Text(u"ostrel://data/songs/old\\tune.dat")), "/tmp/zarn-data/songs/old/tune.dat");
  EXPECT_EQ(ResolveDataPath(Text(u"tavofont.png")), "/tmp/zarn-data/tavofont.png");
  EXPECT_EQ(ResolveDataPath(Text(u"./x.png")), "./x.png");
  EXPECT_EQ(ResolveDataPath(Text(u"/abs/x.png")), "/abs/x.png");
  EXPECT_EQ(ResolveDataPath(Text(u".hidden.png")), "/tmp/zarn-data/.hidden.png");
}

TEST(DataPaths, UnsetTheFolderIsDataBesideTheExecutable) {
  // An empty folder selects the default.
  SetDataFolder("");
  // The test binary lies beside the build's data folder, as the program does beside its own.
  EXPECT_TRUE(std::filesystem::equivalent(DataFolder(), harness::BuildDataFolder())) << DataFolder();
  // The build's folder is set back so later tests in this binary find the assets.
  SetDataFolder(harness::BuildDataFolder());
}

TEST(Files, WriteThenReadAWholeTextFile) {
  harness::ScratchFolder folder("files");
  // An empty path means the scratch folder could not be made.
  ASSERT_FALSE(folder.Path().empty());
  SetDataFolder(folder.Path());
  // A zero unit and a lone surrogate are included; the read-back only matches if both survive.
  const Text text(std::u16string{u'Z', 0, 0xD800, 0x00C8});
  StreamRef out = OpenFileStream(Text(u"ostrel://data/t.txt"), "w");
  ASSERT_TRUE(out);
  EXPECT_TRUE(WriteEncodedText(out, text, "utf8"));
  EXPECT_TRUE(CloseStream(out));
  EXPECT_EQ(ReadWholeTextFile(Text(u"ostrel://data/t.txt")).Units(), text.Units());
  EXPECT_TRUE(ReadWholeTextFile(Text(u"ostrel://data/missing.txt")).Empty());
  // A missing file and a folder both read as empty text.
  EXPECT_TRUE(ReadWholeTextFile(Text(u"ostrel://data/")).Empty());  // a folder reads as nothing
  // Opening for writing creates no folders, so a path through missing folders gives no stream.
  EXPECT_FALSE(OpenFileStream(Text(u"ostrel://data/no/such/folder/x"), "w"));
}

}  // namespace

// Saving and loading song files through the scripted dialogs, against real files in a
// temporary data folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/SongDocument.h"
#include "core/songfile/SongFile.h"
#include "editor/CellEdit.h"
#include "editor/EditorState.h"
#include "platform/App.h"
#include "platform/Files.h"
#include "platform/recording/Recording.h"
#include "tests/support/AppHarness.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Everything a song file holds, and the parts of the document it must not touch.
struct SongSnapshot {
  // One entry per column, in ColumnByIndex order, each holding that column's units. Comparing
  // snapshots therefore compares full contents, not which text objects the document holds.
  std::vector<std::u16string> columns;
  std::vector<int32_t> order;
  std::vector<int32_t> table;
  std::vector<std::u16string> descriptions;
  int32_t lengthRows = 0;
  int32_t speed = 0;

  // Copies the live document globals by value, so a snapshot taken before a load stays fixed while
  // the load changes the globals. Each list is read to its current Length, so a change in length
  // is caught as well as a change in content.
  static SongSnapshot Take() {
    SongSnapshot s;
    for (int32_t k = 0; k < kColumnStringCount; ++k) s.columns.push_back(ColumnByIndex(k).Units());
    for (int32_t k = 0; k < orderList.Length(); ++k) s.order.push_back(orderList[k]);
    for (int32_t k = 0; k < instrumentTable.Length(); ++k) s.table.push_back(instrumentTable[k]);
    for (int32_t k = 0; k < instrumentDescriptions.Length(); ++k) {
      s.descriptions.push_back(instrumentDescriptions[k].Units());
    }
    s.lengthRows = songLengthRows;
    s.speed = songSpeed;
    return s;
  }
};

// Uses EXPECT rather than ASSERT, so one comparison reports every part of the song that differs,
// not only the first.
void ExpectSameSong(const SongSnapshot& actual, const SongSnapshot& expected) {
  EXPECT_EQ(actual.columns, expected.columns);
  EXPECT_EQ(actual.order, expected.order);
  EXPECT_EQ(actual.table, expected.table);
  EXPECT_EQ(actual.descriptions, expected.descriptions);
  EXPECT_EQ(actual.lengthRows, expected.lengthRows);
  EXPECT_EQ(actual.speed, expected.speed);
}

// The text of a song file of any pattern count, with recognisable contents: block k of
// the columns holds the character 'A' + k, order entry k is k % 7, parameter k is k + 1,
// description j is j repeated as letters.
std::u16string MakeSongText(int32_t n, int32_t lengthPositions = 3, int32_t speed = 6,
                            const std::u16string& tag = u"ZRN1") {
  // Layout: the tag is units 0 to 3, then the length in positions, the speed, and the pattern
  // count n at unit 6. The sixteen column blocks of 32n units start at unit 7, the order list at 7
  // + 512n, and the parameters after its 256 entries. Total length is 7 + 512n + 256 + 249 + 651 =
  // 1163 + 512n, so n = 2 gives 2187.
  std::u16string t = tag;
  t += static_cast<char16_t>(lengthPositions);
  t += static_cast<char16_t>(speed);
  t += static_cast<char16_t>(n);
  for (int32_t k = 0; k < 16; ++k) t.append(static_cast<size_t>(32 * n), static_cast<char16_t>(u'A' + k));
  // k % 7 keeps every entry below 7, so the order list alone never raises the pattern count a
  // later save would compute above 7.
  for (int32_t k = 0; k < 256; ++k) t += static_cast<char16_t>(k % 7);
  for (int32_t k = 0; k < 249; ++k) t += static_cast<char16_t>(k + 1);
  // Letter 'a' + j % 26: description 1 is all 'b' and description 31 is all 'f' (31 % 26 = 5),
  // which LoadAsksForASongFileAndReadsIt checks.
  for (int32_t j = 1; j <= 31; ++j) t.append(21, static_cast<char16_t>(u'a' + j % 26));
  return t;
}

Bytes Utf8(const std::u16string& units) { return EncodeUnitsAsUtf8(Text(units)); }

// Chosen paths must use backslashes: TheNameIsTakenFromTheChosenPath shows that only "songs"
// followed by a backslash marks the songs folder. With forward slashes, a subfolder would be
// dropped from the stored name.
std::string WithBackslashes(std::string path) {
  for (char& ch : path) {
    if (ch == '/') ch = '\\';
  }
  return path;
}

class SongFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zarn-songfile-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    fs::create_directory(folder_ + "/songs");
    // Starts the app on the fresh temporary folder, so every test begins from a new song with an
    // empty songs folder.
    harness::StartApp(folder_);
    // What the first update's spinners do to instrument 1 (WAV and ENV into range).
    instrumentTable[8] = 1;
    instrumentTable[12] = 1;
    // -1 is the value these tests restore after simulating a full disk, and saves succeed under
    // it. Setting it here keeps a limit left by an earlier test from failing this one's saves.
    SetReplacingStreamByteLimitForTests(-1);
  }
  void TearDown() override {
    SetReplacingStreamByteLimitForTests(-1);
    // Undo any chmod so the folder can go.
    for (const auto& e : fs::recursive_directory_iterator(folder_)) chmod(e.path().c_str(), 0755);
    chmod(folder_.c_str(), 0755);
    fs::remove_all(folder_);
    // Points the data folder back at the harness's own folder, so later tests do not resolve paths
    // inside the folder just removed.
    SetDataFolder(harness::BuildDataFolder());
  }

  std::string Songs() const { return folder_ + "/songs"; }
  // An absolute backslash path inside songs, as the file chooser would answer. The name LoadSong
  // stores from it is the part after "songs\".
  std::string ChosenPath(const std::string& name) const { return WithBackslashes(Songs() + "/" + name); }

  // A missing or unreadable file yields an empty vector, not an error. Tests that expect a file
  // unchanged therefore also catch its deletion.
  Bytes FileBytes(const std::string& path) const {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // Creates missing parent folders first, so files can be placed under songs/old or mysongs. The
  // write itself fails silently on a read-only file.
  void PutFile(const std::string& path, const Bytes& bytes) const {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // The files of a folder, so a test can see that no temporary file stayed behind.
  std::vector<std::string> Listing(const std::string& dir) const {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(dir)) names.push_back(e.path().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  Text Save(const Text& name, bool ok = true) {
    // The OK/Cancel answer is queued before SaveSong runs, because SaveSong takes it from the
    // recording queue rather than from a user.
    recording::QueueAskOkCancelAnswer(ok);
    return SaveSong(name);
  }
  Text Load(const std::string& chosenPath) {
    // An empty path is what RefusedLoadsLeaveTheSong uses to stand for a cancelled chooser.
    recording::QueueChooseFileAnswer(TextFromUtf8(chosenPath));
    return LoadSong();
  }

  std::string folder_;
};

TEST_F(SongFileTest, NewSongIsTheFileOf1675CharactersByteForByte) {
  EXPECT_EQ(Save(u"tune"), Text(u"File Saved..."));

  // Tag, one position, speed 4, and one pattern. Every value in a new song is below 128, so each
  // character is one byte.
  Bytes expected = {'Z', 'R', 'N', '1', 1, 4, 1};
  // Four note blocks of 32 dots (128 bytes), then twelve blocks of 32 zeros (384 bytes). Together
  // they make the single pattern's 512 cells.
  expected.insert(expected.end(), 128, '.');
  expected.insert(expected.end(), 384, '0');
  expected.insert(expected.end(), 256, 0);
  // Only parameters 8 and 12 are nonzero, from the values SetUp writes.
  for (int32_t k = 0; k < 249; ++k) expected.push_back(k == 8 || k == 12 ? 1 : 0);
  expected.insert(expected.end(), 651, ' ');
  ASSERT_EQ(expected.size(), 1675u);
  EXPECT_EQ(FileBytes(Songs() + "/tune"), expected);

  const auto& asks = recording::DialogAsks();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].op, recording::Op::AskOkCancel);
  EXPECT_EQ(asks[0].title, Text(u"File Operation"));
  EXPECT_EQ(asks[0].text, Text(u"There might be an existing File ! Do you really want to continue ?"));
  EXPECT_FALSE(asks[0].flag);
  // No extension is added and nothing else appears in the folder.
  EXPECT_EQ(Listing(Songs()), std::vector<std::string>{Songs() + "/tune"});
}

TEST_F(SongFileTest, PatternCountFollowsTheLargestOrderEntry) {
  // The largest entry is 5, so the file must hold 6 patterns: 1163 + 512 * 6 = 4235 characters.
  orderList[0] = 0;
  orderList[1] = 5;
  orderList[2] = 2;
  // Offset 3 * 32 + 4 = 100 is row 4 of pattern 3 in channel 2. Channel 2 is block 1, so in the
  // file it sits at 7 + 32 * 6 + 100.
  noteColumn[2] = TextConcat(TextConcat(TextRepeat(u'.', 3 * 32 + 4), Text(u"q")), TextSlice(noteColumn[2], 3 * 32 + 5));
  // Offset 7 * 32 is pattern 7, past the six stored patterns, so its 'w' must not appear anywhere
  // in the file.
  noteColumn[3] = TextConcat(TextConcat(TextRepeat(u'.', 7 * 32), Text(u"w")), TextSlice(noteColumn[3], 7 * 32 + 1));
  ASSERT_EQ(Save(u"six"), Text(u"File Saved..."));

  const Text text = DecodeTextFileBytes(FileBytes(Songs() + "/six"));
  const int32_t n = 6;
  ASSERT_EQ(text.Length(), 1163 + 512 * n);
  EXPECT_EQ(text.At(6), n);
  // Pattern 3 of channel 2 is stored although no position plays it; pattern 7 is not.
  EXPECT_EQ(text.At(7 + 32 * n * 1 + 3 * 32 + 4), u'q');
  const std::u16string& u = text.Units();
  EXPECT_EQ(u.find(u'w'), std::u16string::npos);
  // The order list starts right after the 512n column characters.
  EXPECT_EQ(text.At(7 + 512 * n + 1), 5);
  EXPECT_EQ(text.At(7 + 512 * n + 2), 2);
}

TEST_F(SongFileTest, PatternCountSeesEveryOrderEntry) {
  // Positions 0, 1 and 255 test both ends of the order list and one inside it. Each time the
  // single entry 3 must give 4 patterns, 1163 + 2048 = 3211 characters.
  for (int32_t at : {0, 1, 255}) {
    SCOPED_TRACE(at);
    for (int32_t k = 0; k < OrderListLength; ++k) orderList[k] = 0;
    orderList[at] = 3;
    const Text text = BuildSongFileText();
    EXPECT_EQ(text.At(6), 4);
    EXPECT_EQ(text.Length(), 1163 + 512 * 4);
  }
}

TEST_F(SongFileTest, NumbersAreSingleCharactersInUtf8) {
  struct Case {
    const char* what;
    int32_t value;
    Bytes bytes;
  };
  // Each value is written as the UTF-8 form of its low 16 bits, even a lone surrogate. That is why
  // 0x10041 comes out as the single byte 0x41.
  const Case cases[] = {
      {"parameter 200", 200, {0xC3, 0x88}},
      {"parameter 0", 0, {0x00}},
      {"parameter 127", 127, {0x7F}},
      {"parameter 2047", 2047, {0xDF, 0xBF}},
      {"lone high surrogate", 0xD800, {0xED, 0xA0, 0x80}},
      {"lone low surrogate", 0xDFFF, {0xED, 0xBF, 0xBF}},
      {"code 65535", 0xFFFF, {0xEF, 0xBF, 0xBF}},
      {"low 16 bits only", 0x10041, {0x41}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    instrumentTable[20] = c.value;
    ASSERT_EQ(Save(u"p"), Text(u"File Saved..."));
    const Bytes file = FileBytes(Songs() + "/p");
    // Everything before parameter 20 is one byte per character in a new song.
    const size_t at = 263 + 512 + 20;
    ASSERT_GE(file.size(), at + c.bytes.size());
    EXPECT_EQ(Bytes(file.begin() + at, file.begin() + at + c.bytes.size()), c.bytes);
    // The parameter's single zero byte is replaced by its encoding, so a three-byte form makes the
    // file 1677 bytes.
    EXPECT_EQ(file.size(), 1675 - 1 + c.bytes.size());
  }
  // An order entry of 0 is one zero byte.
  EXPECT_EQ(FileBytes(Songs() + "/p")[7 + 512], 0);
}

TEST_F(SongFileTest, DescriptionsArePaddedTo21Characters) {
  // With one pattern, descriptions start at 7 + 512 + 256 + 249 = 1024. Entry 0 is not written, so
  // slot j sits at 1024 + 21 * (j - 1).
  instrumentDescriptions[2] = Text(u"bass");                    // entry not finished with ENTER
  instrumentDescriptions[3] = Text(u"lead synth 21 chars!!");  // entered in full
  instrumentDescriptions[0] = Text(u"never stored");
  ASSERT_EQ(Save(u"d"), Text(u"File Saved..."));
  const Text text = DecodeTextFileBytes(FileBytes(Songs() + "/d"));
  // Still 1675 units: short entries are padded and the 21-character one fits exactly.
  ASSERT_EQ(text.Length(), 1675);
  auto description = [&](int32_t j) { return TextSlice(text, 1024 + 21 * (j - 1), 1024 + 21 * j); };
  EXPECT_EQ(description(1), TextRepeat(u' ', 21));
  EXPECT_EQ(description(2), TextConcat(Text(u"bass"), TextRepeat(u' ', 17)));
  EXPECT_EQ(description(3), Text(u"lead synth 21 chars!!"));
  EXPECT_EQ(description(31), TextRepeat(u' ', 21));
}

TEST_F(SongFileTest, SaveOutcomesAndWhatIsLeftOnDisk) {
  const Bytes old = Utf8(u"an older song, kept");
  PutFile(Songs() + "/keep.dat", old);
  struct Case {
    const char* what;
    const char16_t* name;
    bool answer;
    const char16_t* status;
    bool asked;
  };
  // Every refused name must leave the whole data folder unchanged. An empty name fails before any
  // dialog. Cancel gives "Save Failed...", while a path that cannot be written after OK gives
  // "Saving Failed!".
  const Case cases[] = {
      {"empty name", u"", true, u"Enter a Name...", false},
      {"cancelled", u"keep.dat", false, u"Save Failed...", true},
      {"cancelled, new name", u"new.dat", false, u"Save Failed...", true},
      {"missing subfolder", u"nothere/x.dat", true, u"Saving Failed!", true},
      {"missing subfolder, backslash", u"nothere\\x.dat", true, u"Saving Failed!", true},
      {"parent folder", u"../x.dat", true, u"Saving Failed!", true},
      {"parent folder deeper", u"sub/../../x.dat", true, u"Saving Failed!", true},
      {"parent folder, backslash", u"..\\x.dat", true, u"Saving Failed!", true},
      {"a folder's name", u"sub", true, u"Saving Failed!", true},
      {"the songs folder itself", u"/", true, u"Saving Failed!", true},
  };
  // Created before the listing is taken, so "sub" names a real folder and "sub/../../x.dat" climbs
  // out of songs.
  fs::create_directory(Songs() + "/sub");
  const std::vector<std::string> before = Listing(folder_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    recording::ResetDialogs();
    EXPECT_EQ(Save(c.name, c.answer), Text(c.status));
    EXPECT_EQ(recording::DialogAsks().size(), c.asked ? 1u : 0u);
    EXPECT_EQ(Listing(folder_), before);
    EXPECT_EQ(FileBytes(Songs() + "/keep.dat"), old);
  }
  // The parent-folder cases would land in the data folder itself, beside songs.
  EXPECT_FALSE(fs::exists(folder_ + "/x.dat"));
}

TEST_F(SongFileTest, FailedSaveLeavesTheOldFileByteForByte) {
  const Bytes old = Utf8(u"ZRN1 the song that was there");
  struct Case {
    const char* what;
    void (*breakIt)(const std::string& songs);
  };
  // The last limit is 1674, one byte short of the 1675-byte song. It checks that even the final
  // byte failing leaves old.dat intact.
  const Case cases[] = {
      {"read-only file", [](const std::string& songs) { chmod((songs + "/old.dat").c_str(), 0444); }},
      {"read-only folder", [](const std::string& songs) { chmod(songs.c_str(), 0555); }},
      {"disk full at the first byte", [](const std::string&) { SetReplacingStreamByteLimitForTests(0); }},
      {"disk full part way", [](const std::string&) { SetReplacingStreamByteLimitForTests(1000); }},
      {"disk full at the last byte", [](const std::string&) { SetReplacingStreamByteLimitForTests(1674); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutFile(Songs() + "/old.dat", old);
    const std::vector<std::string> before = Listing(Songs());
    c.breakIt(Songs());
    EXPECT_EQ(Save(u"old.dat"), Text(u"Saving Failed!"));
    // The limit and the folder mode are restored before checking, so the file can be read, the
    // folder listed, and the next case starts from a writable state.
    SetReplacingStreamByteLimitForTests(-1);
    chmod(Songs().c_str(), 0755);
    EXPECT_EQ(FileBytes(Songs() + "/old.dat"), old);
    EXPECT_EQ(Listing(Songs()), before) << "a temporary file stayed behind";
    // PutFile cannot overwrite a 0444 file, so the next case would otherwise start from a file
    // that did not rewrite.
    chmod((Songs() + "/old.dat").c_str(), 0644);
  }
  // The full song fits exactly: a limit of its own size is no failure.
  SetReplacingStreamByteLimitForTests(1675);
  EXPECT_EQ(Save(u"old.dat"), Text(u"File Saved..."));
  EXPECT_EQ(FileBytes(Songs() + "/old.dat").size(), 1675u);
}

TEST_F(SongFileTest, SavingAgainAsksAgainAndReplacesTheFileKeepingItsPermissions) {
  PutFile(Songs() + "/t.dat", Utf8(u"older and longer than nothing"));
  chmod((Songs() + "/t.dat").c_str(), 0640);
  // The first save replaces an unrelated file. The second, after the speed change, must ask again
  // and replace the song.
  ASSERT_EQ(Save(u"t.dat"), Text(u"File Saved..."));
  songSpeed = 9;
  ASSERT_EQ(Save(u"t.dat"), Text(u"File Saved..."));
  EXPECT_EQ(recording::DialogAsks().size(), 2u);
  const Bytes file = FileBytes(Songs() + "/t.dat");
  ASSERT_EQ(file.size(), 1675u);
  // Byte 5 is the speed, one byte since 9 is below 128.
  EXPECT_EQ(file[5], 9);
  struct stat st {};
  ASSERT_EQ(stat((Songs() + "/t.dat").c_str(), &st), 0);
  // Replacement must keep the old file's 0640 mode rather than take a new file's default.
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SongFileTest, ASeparatorInTheNameLeadsIntoASubfolder) {
  fs::create_directory(Songs() + "/old");
  for (const char16_t* name : {u"old/tune.dat", u"old\\tune.dat"}) {
    // Removed before each save, so both separator forms are tested as saves that create the file.
    fs::remove(Songs() + "/old/tune.dat");
    EXPECT_EQ(Save(name), Text(u"File Saved..."));
    EXPECT_EQ(FileBytes(Songs() + "/old/tune.dat").size(), 1675u);
  }
  // And a load of songs\old\tune.dat reads it back under the same name.
  EXPECT_EQ(Load(ChosenPath("old/tune.dat")), Text(u"File Loaded..."));
  // The stored name uses a backslash whichever separator the save used. Saving it unchanged must
  // reach the same file.
  EXPECT_EQ(songFileName, Text(u"old\\tune.dat"));
  EXPECT_EQ(Save(songFileName), Text(u"File Saved..."));
}

TEST_F(SongFileTest, ASongOfTheLongestFileNameSavesBackWhereItWasLoaded) {
  // 251 + 4 = 255 bytes. Any temporary name built from it would need to stay within the same
  // limit.
  const std::string name = std::string(251, 'n') + ".dat";  // 255 bytes, the most for one name
  PutFile(Songs() + "/" + name, Utf8(MakeSongText(2)));
  ASSERT_EQ(Load(ChosenPath(name)), Text(u"File Loaded..."));
  ASSERT_EQ(songFileName, TextFromUtf8(name));
  songSpeed = 11;
  // The listing must not change: the save replaces the loaded file in place and leaves no extra
  // file.
  const std::vector<std::string> before = Listing(Songs());
  EXPECT_EQ(Save(songFileName), Text(u"File Saved..."));
  EXPECT_EQ(Listing(Songs()), before);
  const Bytes saved = FileBytes(Songs() + "/" + name);
  ASSERT_GT(saved.size(), 5u);
  EXPECT_EQ(saved[5], 11);
  // A failed save of that name still leaves the file as it was.
  SetReplacingStreamByteLimitForTests(1000);
  EXPECT_EQ(Save(songFileName), Text(u"Saving Failed!"));
  SetReplacingStreamByteLimitForTests(-1);
  EXPECT_EQ(FileBytes(Songs() + "/" + name), saved);
  EXPECT_EQ(Listing(Songs()), before);
  // Speed 3 is set first, so reading 11 back proves the load took it from the file.
  songSpeed = 3;
  EXPECT_EQ(Load(ChosenPath(name)), Text(u"File Loaded..."));
  EXPECT_EQ(songSpeed, 11);
}

TEST_F(SongFileTest, LoadAsksForASongFileAndReadsIt) {
  PutFile(Songs() + "/tune.dat", Utf8(MakeSongText(2)));
  EXPECT_EQ(Load(ChosenPath("tune.dat")), Text(u"File Loaded..."));
  EXPECT_EQ(songFileName, Text(u"tune.dat"));
  const auto& asks = recording::DialogAsks();
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].op, recording::Op::ChooseFile);
  EXPECT_EQ(asks[0].title, Text(u"Select a File from DATA/SONGS/ to Load!"));
  EXPECT_EQ(asks[0].text, Text(u"SongData:dat"));
  EXPECT_EQ(asks[0].startPath, Text(u"data/songs/"));
  EXPECT_FALSE(asks[0].flag);

  // Length 3 in the file means 3 positions of 32 rows each.
  EXPECT_EQ(songLengthRows, 3 * 32);
  EXPECT_EQ(songSpeed, 6);
  for (int32_t k = 0; k < 16; ++k) {
    const Text& column = ColumnByIndex(k);
    ASSERT_EQ(column.Length(), ColumnLength);
    // n = 2, so 64 cells per column come from the file. The rest is blank: dots in the four note
    // columns, zeros in the others.
    EXPECT_EQ(TextPrefix(column, 64), TextRepeat(static_cast<char16_t>(u'A' + k), 64)) << k;
    EXPECT_EQ(TextSlice(column, 64), TextRepeat(k < 4 ? u'.' : u'0', ColumnLength - 64)) << k;
  }
  // The blocks are channels 1 to 4 of the notes, then of the volumes, instruments, octaves.
  const std::pair<const Text*, char16_t> blocks[] = {
      {&noteColumn[1], u'A'},       {&noteColumn[4], u'D'},       {&volumeColumn[1], u'E'},
      {&volumeColumn[4], u'H'},     {&instrumentColumn[1], u'I'}, {&instrumentColumn[4], u'L'},
      {&octaveColumn[1], u'M'},     {&octaveColumn[4], u'P'},
  };
  // Cell 63 is the last row of the second pattern in each block. It checks the block order at each
  // channel's first and last column.
  for (const auto& [column, cell] : blocks) EXPECT_EQ(column->At(63), cell) << static_cast<char>(cell);
  for (int32_t k = 0; k < 256; ++k) EXPECT_EQ(orderList[k], k % 7);
  for (int32_t k = 0; k < 249; ++k) EXPECT_EQ(instrumentTable[k], k + 1);
  EXPECT_EQ(instrumentDescriptions[1], TextRepeat(u'b', 21));
  EXPECT_EQ(instrumentDescriptions[31], TextRepeat(u'f', 21));
}

TEST_F(SongFileTest, LoadLeavesWhatTheFileDoesNotHold) {
  for (int32_t k = 249; k < 255; ++k) instrumentTable[k] = 1000 + k;
  instrumentDescriptions[0] = Text(u"zero");
  currentInstrument = 7;
  currentOctave = 3;
  playState = Editing;
  // Identity compares which text object the undo slot holds, so even an equal copy put in its
  // place would fail.
  const Text undoSlot = editHistory[0][5];
  PutFile(Songs() + "/tune.dat", Utf8(MakeSongText(1)));
  ASSERT_EQ(Load(ChosenPath("tune.dat")), Text(u"File Loaded..."));
  for (int32_t k = 249; k < 255; ++k) EXPECT_EQ(instrumentTable[k], 1000 + k);
  EXPECT_EQ(instrumentDescriptions[0], Text(u"zero"));
  EXPECT_EQ(currentInstrument, 7);
  EXPECT_EQ(currentOctave, 3);
  EXPECT_EQ(playState, Editing);
  EXPECT_EQ(editHistory[0][5].Identity(), undoSlot.Identity());
}

TEST_F(SongFileTest, TheNameIsTakenFromTheChosenPath) {
  struct Case {
    std::string chosen;
    const char16_t* name;
  };
  const Case cases[] = {
      {"C:\\music\\data\\songs\\tune.dat", u"tune.dat"},
      {"\\x\\songs\\old\\tune.dat", u"old\\tune.dat"},
      {"\\x\\songs\\a\\songs\\b.dat", u"b.dat"},               // the rightmost match wins
      {"\\x\\mysongs\\old\\tune.dat", u"old\\tune.dat"},       // a name ending in "songs" counts
      {"\\x\\Songs\\old\\tune.dat", u"tune.dat"},              // a capital does not
      {"\\x\\songs.bak\\tune.dat", u"tune.dat"},               // "songs" must be right before it
      {"\\elsewhere\\tune.dat", u"tune.dat"},                  // no songs folder: the file's own name
      {"/elsewhere/tune.dat", u"tune.dat"},
      {"tune.dat", u"tune.dat"},
      {"\\x\\songs\\", u""},
      {"songs\\old\\tune.dat", u"old\\tune.dat"},           // "songs" at the very start
      {"/x/songs/old/tune.dat", u"tune.dat"},                 // only a backslash follows "songs"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    recording::ResetDialogs();
    // Only the name is checked. The load status does not matter, since a failed load still sets
    // the name, as RefusedLoadsLeaveTheSong shows.
    Load(c.chosen);
    EXPECT_EQ(songFileName, Text(c.name));
  }
}

TEST_F(SongFileTest, TheFileReadIsTheOneOfThatNameInTheSongsFolder) {
  PutFile(Songs() + "/tune.dat", Utf8(MakeSongText(1, 3, 7)));
  PutFile(Songs() + "/old/tune.dat", Utf8(MakeSongText(1, 3, 8)));
  // Speeds 7 to 10 mark which file a load actually read.
  PutFile(folder_ + "/mysongs/tune.dat", Utf8(MakeSongText(1, 3, 9)));
  PutFile(folder_ + "/mysongs/other.dat", Utf8(MakeSongText(1, 3, 10)));
  struct Case {
    std::string chosen;
    const char16_t* status;
    int32_t speed;
  };
  const Case cases[] = {
      {ChosenPath("tune.dat"), u"File Loaded...", 7},
      {ChosenPath("old/tune.dat"), u"File Loaded...", 8},
      {WithBackslashes(folder_ + "/mysongs/tune.dat"), u"File Loaded...", 7},  // songs/tune.dat
      {WithBackslashes(folder_ + "/mysongs/other.dat"), u"Loading Failed!", 0},  // none in songs/
      {WithBackslashes("/somewhere/Songs/old/tune.dat"), u"File Loaded...", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chosen);
    // Reset before each load, so a speed of 0 afterwards means no file was read.
    songSpeed = 0;
    EXPECT_EQ(Load(c.chosen), Text(c.status));
    EXPECT_EQ(songSpeed, c.speed);
  }
}

TEST_F(SongFileTest, RefusedLoadsLeaveTheSong) {
  PutFile(Songs() + "/empty.dat", {});
  // outside.dat sits in the data folder, one level above songs, so "../outside.dat" must be
  // refused even though it exists.
  PutFile(folder_ + "/outside.dat", Utf8(MakeSongText(1)));
  fs::create_directory(Songs() + "/folder.dat");
  const std::u16string full = MakeSongText(2);
  struct Case {
    const char* what;
    std::string chosen;  // empty: cancelled
    std::u16string text;  // written to songs/short.dat when not empty
    const char16_t* name;
  };
  const Case cases[] = {
      {"cancelled", "", u"", u""},
      {"missing file", ChosenPath("missing.dat"), u"", u"missing.dat"},
      {"empty file", ChosenPath("empty.dat"), u"", u"empty.dat"},
      {"a folder", ChosenPath("folder.dat"), u"", u"folder.dat"},
      {"out of the songs folder", ChosenPath("../outside.dat"), u"", u"..\\outside.dat"},
      {"header cut short", ChosenPath("short.dat"), full.substr(0, 6), u"short.dat"},
      {"header only", ChosenPath("short.dat"), full.substr(0, 7), u"short.dat"},
      {"inside the columns", ChosenPath("short.dat"), full.substr(0, 7 + 512), u"short.dat"},
      {"inside the order list", ChosenPath("short.dat"), full.substr(0, 7 + 1024 + 100), u"short.dat"},
      {"inside the parameters", ChosenPath("short.dat"), full.substr(0, 1024 + 511), u"short.dat"},
      {"pattern count beyond the text", ChosenPath("short.dat"), full.substr(0, 6) + u'\x30' + full.substr(7),
       u"short.dat"},
  };
  // Moved away from a blank song first, so that a failed load which reset the song would show in
  // the snapshot.
  orderList[4] = 3;
  songSpeed = 11;
  const SongSnapshot before = SongSnapshot::Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cut cases each rewrite short.dat with their own prefix of the 2-pattern song.
    if (!c.text.empty()) PutFile(Songs() + "/short.dat", Utf8(c.text));
    // For the parameter case the cut is at 1535, while parameters end at 7 + 1024 + 256 + 249 =
    // 1536: one short. The count case sets n to 0x30 = 48, which needs 1163 + 512 * 48 characters,
    // far more than the 2187 present.
    EXPECT_EQ(Load(c.chosen), Text(u"Loading Failed!"));
    // The name is taken from the chosen path even when the load is refused.
    EXPECT_EQ(songFileName, Text(c.name));
    ExpectSameSong(SongSnapshot::Take(), before);
  }
}

TEST_F(SongFileTest, LoadEdgeCases) {
  // n = 3: 96 characters read and 8096 filled in; n = 255 still fills in the last pattern.
  for (int32_t n : {3, 255}) {
    SCOPED_TRACE(n);
    PutFile(Songs() + "/some.dat", Utf8(MakeSongText(n)));
    ASSERT_EQ(Load(ChosenPath("some.dat")), Text(u"File Loaded..."));
    for (int32_t k = 0; k < 16; ++k) {
      ASSERT_EQ(ColumnByIndex(k).Length(), ColumnLength);
      EXPECT_EQ(TextPrefix(ColumnByIndex(k), 32 * n), TextRepeat(static_cast<char16_t>(u'A' + k), 32 * n));
      // For n = 255 the file fills 8160 cells, and the blanks after them start at that offset.
      EXPECT_EQ(TextSlice(ColumnByIndex(k), 32 * n), TextRepeat(k < 4 ? u'.' : u'0', ColumnLength - 32 * n));
    }
  }

  // A stored speed of 0 loads as 5; any other tag is read the same.
  PutFile(Songs() + "/zero.dat", Utf8(MakeSongText(1, 2, 0, u"ABCD")));
  ASSERT_EQ(Load(ChosenPath("zero.dat")), Text(u"File Loaded..."));
  EXPECT_EQ(songSpeed, 5);
  // Length 2 means 2 positions, so 64 rows. The 'A' block confirms that the foreign tag "ABCD" is
  // read like "ZRN1".
  EXPECT_EQ(songLengthRows, 64);
  EXPECT_EQ(TextPrefix(noteColumn[1], 32), TextRepeat(u'A', 32));

  // n = 0: sixteen blank columns, and the order list from position 7.
  PutFile(Songs() + "/none.dat", Utf8(MakeSongText(0)));
  ASSERT_EQ(Load(ChosenPath("none.dat")), Text(u"File Loaded..."));
  for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(ColumnByIndex(k), TextRepeat(k < 4 ? u'.' : u'0', ColumnLength));
  // With n = 0 there are no column blocks, so unit 7 is order entry 0. Entry 1 is 1 and parameter
  // 0 is 1, exactly as written.
  EXPECT_EQ(orderList[1], 1);
  EXPECT_EQ(instrumentTable[0], 1);

  // A file that ends right after the parameters leaves the descriptions empty; one that
  // ends inside them is read as far as it goes.
  const std::u16string song = MakeSongText(1);
  // For n = 1 the parameters end at unit 1024, so this file has no descriptions at all.
  PutFile(Songs() + "/nodesc.dat", Utf8(song.substr(0, 1024)));
  ASSERT_EQ(Load(ChosenPath("nodesc.dat")), Text(u"File Loaded..."));
  for (int32_t j = 1; j <= 31; ++j) EXPECT_TRUE(instrumentDescriptions[j].Empty()) << j;
  EXPECT_EQ(instrumentTable[248], 249);
  // This cut holds description 1 in full and 5 units of description 2, which is 'c' since 2 % 26 =
  // 2.
  PutFile(Songs() + "/somedesc.dat", Utf8(song.substr(0, 1024 + 21 + 5)));
  ASSERT_EQ(Load(ChosenPath("somedesc.dat")), Text(u"File Loaded..."));
  EXPECT_EQ(instrumentDescriptions[1].Length(), 21);
  EXPECT_EQ(instrumentDescriptions[2], TextRepeat(u'c', 5));
  EXPECT_TRUE(instrumentDescriptions[3].Empty());

  // n = 256 adds nothing; above 256 the columns keep their 32n characters.
  for (int32_t n : {256, 300}) {
    PutFile(Songs() + "/big.dat", Utf8(MakeSongText(n)));
    ASSERT_EQ(Load(ChosenPath("big.dat")), Text(u"File Loaded..."));
    // The whole column equals the file's block of 32n units, with nothing added or cut.
    for (int32_t k = 0; k < 16; ++k) EXPECT_EQ(ColumnByIndex(k), TextRepeat(static_cast<char16_t>(u'A' + k), 32 * n));
  }
}

TEST_F(SongFileTest, OtherEncodingsOfTheSameText) {
  const std::u16string song = MakeSongText(1, 4, 3) + u"";
  // The same song as UTF-16 big-endian and little-endian, each with its byte-order mark, and as
  // UTF-8 with a mark. Every form must load to the plain UTF-8 result.
  Bytes be = {0xFE, 0xFF};
  Bytes le = {0xFF, 0xFE};
  for (char16_t u : song) {
    be.push_back(static_cast<uint8_t>(u >> 8));
    be.push_back(static_cast<uint8_t>(u & 0xFF));
    le.push_back(static_cast<uint8_t>(u & 0xFF));
    le.push_back(static_cast<uint8_t>(u >> 8));
  }
  Bytes bom = {0xEF, 0xBB, 0xBF};
  const Bytes plain = Utf8(song);
  bom.insert(bom.end(), plain.begin(), plain.end());
  PutFile(Songs() + "/plain.dat", plain);
  ASSERT_EQ(Load(ChosenPath("plain.dat")), Text(u"File Loaded..."));
  const SongSnapshot expected = SongSnapshot::Take();
  for (const Bytes& bytes : {be, le, bom}) {
    // Resets the song between loads, so a form that failed to load could not pass by leaving the
    // previous result.
    InitGlobals();
    PutFile(Songs() + "/other.dat", bytes);
    ASSERT_EQ(Load(ChosenPath("other.dat")), Text(u"File Loaded..."));
    ExpectSameSong(SongSnapshot::Take(), expected);
  }
}

TEST_F(SongFileTest, EverySavedSongLoadsBackUnitForUnit) {
  // Odd code units everywhere a song holds characters or numbers.
  const std::u16string odd = {0x0000, 0x007F, 0x0080, 0x07FF, 0x0800, 0xD800, 0xDBFF, 0xDC00,
                              0xDFFF, 0xFEFF, 0xFFFE, 0xFFFF, 0x00FC, u'<', u'#', u'-'};
  for (int32_t k = 0; k < 16; ++k) {
    std::u16string column(ColumnLength, u'.');
    // Stepping by 7 with offset k puts each odd unit at many positions in all sixteen columns.
    for (size_t i = 0; i < column.size(); ++i) column[i] = odd[(i * 7 + static_cast<size_t>(k)) % odd.size()];
    ColumnByIndex(k) = Text(column);
  }
  // 37 and 256 share no factor, so this is a permutation of 0 to 255. The largest entry is 255, so
  // all 256 patterns are saved.
  for (int32_t k = 0; k < 256; ++k) orderList[k] = (k * 37) % 256;
  for (int32_t k = 0; k < 249; ++k) instrumentTable[k] = odd[static_cast<size_t>(k) % odd.size()];
  // Each description is 10 odd units plus 11 'x', exactly 21, so no padding changes it on the way
  // back.
  for (int32_t j = 1; j <= 31; ++j) instrumentDescriptions[j] = Text(odd.substr(static_cast<size_t>(j % 5), 10) + u"xxxxxxxxxxx");
  songLengthRows = 99 * 32;
  songSpeed = 16;
  const SongSnapshot saved = SongSnapshot::Take();
  ASSERT_EQ(Save(u"odd.dat"), Text(u"File Saved..."));

  InitGlobals();
  ASSERT_EQ(Load(ChosenPath("odd.dat")), Text(u"File Loaded..."));
  ExpectSameSong(SongSnapshot::Take(), saved);
}

TEST_F(SongFileTest, EveryCodeUnitSurvivesTheFileRoad) {
  std::u16string all;
  // Every 16-bit unit once, including the surrogates, 0xFEFF and 0xFFFE, after a four-unit tag.
  for (uint32_t u = 0; u <= 0xFFFF; ++u) all += static_cast<char16_t>(u);
  const Text text(u"ZRN1" + all);
  PutFile(Songs() + "/all", EncodeUnitsAsUtf8(text));
  EXPECT_EQ(ReadWholeTextFile(Text(u"ostrel://data/songs/all")).Units(), text.Units());
}

TEST_F(SongFileTest, AnOddSongIsSavedToMatchItsLayout) {
  // An order entry above 255 (possible only from a file) makes the columns too short
  // for the pattern count; the saved file is still 1163 + 512n characters, blank-filled.
  std::u16string text = MakeSongText(1);
  // Index 7 + 512 + 3 is order entry 3 in a 1-pattern file.
  text[7 + 512 + 3] = 300;
  PutFile(Songs() + "/odd.dat", Utf8(text));
  ASSERT_EQ(Load(ChosenPath("odd.dat")), Text(u"File Loaded..."));
  ASSERT_EQ(orderList[3], 300);
  ASSERT_EQ(noteColumn[1].Length(), ColumnLength);
  ASSERT_EQ(Save(u"again.dat"), Text(u"File Saved..."));
  const Text saved = DecodeTextFileBytes(FileBytes(Songs() + "/again.dat"));
  // Entry 300 makes the save count 301 patterns, so the file is 1163 + 512 * 301 = 155275
  // characters.
  const int32_t n = 301;
  ASSERT_EQ(saved.Length(), 1163 + 512 * n);
  EXPECT_EQ(saved.At(6), n);
  for (int32_t k = 0; k < 16; ++k) {
    const Text block = TextSlice(saved, 7 + 32 * n * k, 7 + 32 * n * (k + 1));
    EXPECT_EQ(TextPrefix(block, 32), TextRepeat(static_cast<char16_t>(u'A' + k), 32));
    // The loaded columns end at ColumnLength, so from there up to 32n the saved block is padded
    // with blanks.
    EXPECT_EQ(TextSlice(block, ColumnLength), TextRepeat(k < 4 ? u'.' : u'0', 32 * n - ColumnLength));
  }
  EXPECT_EQ(saved.At(7 + 512 * n + 3), 300);
  // Loaded again it gives columns of 32n characters.
  ASSERT_EQ(Load(ChosenPath("again.dat")), Text(u"File Loaded..."));
  // 32 * 301 = 9632 units per column after the second load.
  EXPECT_EQ(octaveColumn[4].Length(), 32 * n);
}

TEST_F(SongFileTest, TheLargestOrderEntryStillGivesAFileThatLoadsBack) {
  // 65535 patterns are as many as the one-character pattern count can hold.
  orderList[0] = 65535;
  orderList[1] = 7;
  // The cell set through ReplaceCharAt at 33 is the one At reads back at 32 after the load.
  noteColumn[2] = ReplaceCharAt(noteColumn[2], 33, Text(u"q"));
  ASSERT_EQ(Save(u"huge.dat"), Text(u"File Saved..."));
  const Text saved = DecodeTextFileBytes(FileBytes(Songs() + "/huge.dat"));
  ASSERT_EQ(saved.Length(), 1163 + 512 * 65535);
  EXPECT_EQ(saved.At(6), 65535);
  // Cleared first, so reading 65535 and 7 back proves the entries came from the file.
  orderList[0] = 0;
  orderList[1] = 0;
  ASSERT_EQ(Load(ChosenPath("huge.dat")), Text(u"File Loaded..."));
  EXPECT_EQ(orderList[0], 65535);
  EXPECT_EQ(orderList[1], 7);
  EXPECT_EQ(orderList[2], 0);
  // Parameter 8 set in SetUp still arrives intact after 512 * 65535 = 33553920 column units.
  EXPECT_EQ(instrumentTable[8], 1);
  EXPECT_EQ(noteColumn[2].At(32), u'q');
  EXPECT_EQ(noteColumn[2].Length(), 32 * 65535);
}

}  // namespace

// The song file: one text of 16-bit characters in which every number is one character.
//
//   0      "ZRN1"
//   4      song length in positions, speed, pattern count n
//   7      sixteen column blocks of 32n characters (notes 1-4, volumes, instruments, octaves)
//   7+512n   the 256 order-list entries
//   263+512n instrument table entries 0 to 248
//   512+512n descriptions 1 to 31, 21 characters each
//
// 1163 + 512n characters in all, written as UTF-8 one code unit at a time.
#include "core/songfile/SongFile.h"

#include <algorithm>

#include "core/SongDocument.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"

namespace {

constexpr int32_t kHeaderLength = 7;
constexpr int32_t kStoredParameters = 249;
constexpr int32_t kStoredDescriptions = 31;
// Order list and parameters follow the columns; the descriptions follow them.
constexpr int32_t kFixedPartBeforeDescriptions = kHeaderLength + OrderListLength + kStoredParameters;  // 512

const char16_t kSongsFolder[] = u"ostrel://data/songs/";

char16_t BlankCell(int32_t k) { return k < 4 ? u'.' : u'0'; }

// The name is a file inside the songs folder; "/" and "\" lead into subfolders, but a
// ".." component would lead out of it.
bool StaysInSongsFolder(const Text& name) {
  const std::u16string& u = name.Units();
  size_t start = 0;
  while (start <= u.size()) {
    size_t end = u.find_first_of(u"/\\", start);
    if (end == std::u16string::npos) end = u.size();
    if (u.compare(start, end - start, u"..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The first `length` characters of a column; a shorter column (possible only after an
// odd file was loaded) is filled with blank cells so the file matches its layout.
Text ColumnBlock(int32_t k, int32_t length) {
  const Text& column = ColumnByIndex(k);
  const Text head = TextPrefix(column, length);
  if (head.Length() == length) return head;
  return TextConcat(head, TextRepeat(BlankCell(k), length - head.Length()));
}

int32_t EntryOrZero(const IntArray& array, int32_t i) { return i < array.Length() ? array[i] : 0; }

// Where the name found in a chosen path stops being the folder part: after the rightmost
// backslash that follows "songs", or else after the last separator of any kind.
Text NameFromChosenPath(const Text& path) {
  const std::u16string& u = path.Units();
  for (size_t i = u.size(); i-- > 5;) {
    if (u[i] == u'\\' && u.compare(i - 5, 5, u"songs") == 0) return Text(u.substr(i + 1));
  }
  const size_t separator = u.find_last_of(u"/\\");
  return separator == std::u16string::npos ? path : Text(u.substr(separator + 1));
}

}  // namespace

Text BuildSongFileText() {
  int32_t largest = 0;
  for (int32_t k = 0; k < OrderListLength; ++k) largest = std::max(largest, EntryOrZero(orderList, k));
  // The pattern count is one character like every number. An order entry of 65535 (only
  // from a loaded file) would ask for 65536 patterns, which no character holds: written as
  // its low 16 bits it would read back as 0 and scatter the file. 65535 patterns keep the
  // file true to its own layout; the one pattern that does not fit is blank anyway.
  const int32_t n = std::min(largest + 1, 65535);
  const int32_t blockLength = RowsPerPattern * n;

  std::u16string out;
  out.reserve(static_cast<size_t>(1163) + static_cast<size_t>(512) * static_cast<size_t>(n));
  out += u"ZRN1";
  out += static_cast<char16_t>(songLengthRows / RowsPerPattern);
  out += static_cast<char16_t>(songSpeed);
  out += static_cast<char16_t>(n);
  for (int32_t k = 0; k < kColumnStringCount; ++k) out += ColumnBlock(k, blockLength).Units();
  for (int32_t k = 0; k < OrderListLength; ++k) out += static_cast<char16_t>(EntryOrZero(orderList, k));
  for (int32_t k = 0; k < kStoredParameters; ++k) out += static_cast<char16_t>(EntryOrZero(instrumentTable, k));
  for (int32_t j = 1; j <= kStoredDescriptions; ++j) {
    const Text description =
        j < instrumentDescriptions.Length() ? TextPrefix(instrumentDescriptions[j], DescriptionLength) : Text();
    out += description.Units();
    out.append(static_cast<size_t>(DescriptionLength - description.Length()), u' ');
  }
  return Text(std::move(out));
}

Text SaveSong(const Text& name) {
  if (name.Empty()) return Text(u"Enter a Name...");
  if (!AskOkCancel(Text(u"File Operation"),
                   Text(u"There might be an existing File ! Do you really want to continue ?"), false)) {
    return Text(u"Save Failed...");
  }
  if (!StaysInSongsFolder(name)) return Text(u"Saving Failed!");
  // The old file is replaced only by a complete new one.
  const StreamRef stream = OpenReplacingStream(TextConcat(Text(kSongsFolder), name));
  if (!stream) return Text(u"Saving Failed!");
  const bool written = WriteEncodedText(stream, BuildSongFileText(), "utf8");
  const bool closed = CloseStream(stream);
  return Text(written && closed ? u"File Saved..." : u"Saving Failed!");
}

bool ReadSongFileText(const Text& text) {
  const int32_t length = text.Length();
  if (length < kHeaderLength) return false;
  const int32_t n = text.At(6);
  const int32_t columnsEnd = kHeaderLength + 16 * RowsPerPattern * n;
  // The header, the order list and the parameters must all be there; a file cut short
  // inside them would otherwise scatter a song over the wrong fields.
  if (length < kFixedPartBeforeDescriptions + 16 * RowsPerPattern * n) return false;

  const int32_t blockLength = RowsPerPattern * n;
  const int32_t fill = n <= 255 ? RowsPerPattern * (PatternCount - n) : 0;
  const Text blankNotes = TextRepeat(u'.', fill);
  const Text blankDigits = TextRepeat(u'0', fill);
  Text columns[kColumnStringCount];
  for (int32_t k = 0; k < kColumnStringCount; ++k) {
    const int32_t from = kHeaderLength + blockLength * k;
    columns[k] = TextConcat(TextSlice(text, from, from + blockLength), k < 4 ? blankNotes : blankDigits);
  }

  songLengthRows = text.At(4) * RowsPerPattern;
  songSpeed = text.At(5) == 0 ? 5 : text.At(5);
  for (int32_t k = 0; k < kColumnStringCount; ++k) ColumnByIndex(k) = columns[k];
  for (int32_t k = 0; k < OrderListLength && k < orderList.Length(); ++k) orderList[k] = text.At(columnsEnd + k);
  const int32_t parametersStart = columnsEnd + OrderListLength;
  for (int32_t k = 0; k < kStoredParameters && k < instrumentTable.Length(); ++k) {
    instrumentTable[k] = text.At(parametersStart + k);
  }
  const int32_t descriptionsStart = parametersStart + kStoredParameters;
  for (int32_t j = 1; j <= kStoredDescriptions && j < instrumentDescriptions.Length(); ++j) {
    const int32_t from = descriptionsStart + DescriptionLength * (j - 1);
    instrumentDescriptions[j] = TextSlice(text, from, from + DescriptionLength);
  }
  return true;
}

Text LoadSong() {
  const Text path = ChooseFile(Text(u"Select a File from DATA/SONGS/ to Load!"), Text(u"SongData:dat"), false,
                               Text(u"data/songs/"));
  songFileName = NameFromChosenPath(path);
  if (!StaysInSongsFolder(songFileName)) return Text(u"Loading Failed!");
  // Whatever folder the file was chosen in, the one read is in the program's songs folder.
  const Text text = ReadWholeTextFile(TextConcat(Text(kSongsFolder), songFileName));
  if (text.Empty() || !ReadSongFileText(text)) return Text(u"Loading Failed!");
  return Text(u"File Loaded...");
}

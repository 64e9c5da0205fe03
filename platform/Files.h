// Files and data paths.
//
// "ostrel://data/..." names a file in the folder data beside the executable; a path
// without a scheme that does not begin with "./" or "/" is taken inside that folder too.
// A backslash in a data path is a folder separator on every system.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/Text.h"

// The folder data beside the executable, or the one set for tests.
const std::string& DataFolder();
void SetDataFolder(const std::string& folder);
// The file-system path of a data path.
std::string ResolveDataPath(const Text& path);

class c_Stream {
 public:
  std::FILE* file = nullptr;
  bool failed = false;  // a write went wrong
  // A replacing stream writes into tempPath and is renamed over finalPath on close.
  std::string tempPath;
  std::string finalPath;
  int64_t byteLimit = -1;  // test hook: bytes this stream may take, -1 for any
  int64_t written = 0;
};
using StreamRef = std::shared_ptr<c_Stream>;

// Mode "r" or "w" ("w" creates or empties the file). None when it cannot be opened.
StreamRef OpenFileStream(const Text& path, const char* mode);
// Writes each code unit on its own in UTF-8 form (one to three bytes, surrogates
// included), no byte-order mark. Returns false when the write failed.
bool WriteEncodedText(const StreamRef& stream, const Text& text, const char* encoding);
// Returns false when anything written could not be flushed. A replacing stream is then
// synced and renamed over its file; on any failure its temporary file is removed and the
// old file is left as it was.
bool CloseStream(const StreamRef& stream);

// A stream whose text replaces the file at path only once it is complete: the bytes go
// to a temporary file in the same folder, and CloseStream renames it over the file. None
// when the temporary file cannot be made, or when the file or its folder is read-only
// (no write permission for anybody counts as read-only even for a superuser, so a
// song protected with chmod a-w stays protected).
StreamRef OpenReplacingStream(const Text& path);
// Test hook: replacing streams opened from now on fail their writes, as on a full disk,
// after this many bytes; -1 lifts the limit.
void SetReplacingStreamByteLimitForTests(int64_t limit);

// The bytes of a text as WriteEncodedText writes them.
std::vector<uint8_t> EncodeUnitsAsUtf8(const Text& text);
// Decodes a whole file's bytes: FE FF / FF FE give 16-bit units (odd trailing byte
// dropped); else an EF BB BF mark is skipped and UTF-8 sequences of one to three bytes
// are decoded; when any sequence is malformed or cut off, one byte per unit instead.
Text DecodeTextFileBytes(const std::vector<uint8_t>& bytes);
// The whole file as text, or the empty text when it cannot be opened.
Text ReadWholeTextFile(const Text& path);
bool ReadWholeFileBytes(const std::string& fsPath, std::vector<uint8_t>* out);

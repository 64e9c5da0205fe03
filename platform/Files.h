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
};
using StreamRef = std::shared_ptr<c_Stream>;

// Mode "r" or "w" ("w" creates or empties the file). None when it cannot be opened.
StreamRef OpenFileStream(const Text& path, const char* mode);
// Writes each code unit on its own in UTF-8 form (one to three bytes, surrogates
// included), no byte-order mark. Returns false when the write failed.
bool WriteEncodedText(const StreamRef& stream, const Text& text, const char* encoding);
// Returns false when anything written could not be flushed.
bool CloseStream(const StreamRef& stream);

// The bytes of a text as WriteEncodedText writes them.
std::vector<uint8_t> EncodeUnitsAsUtf8(const Text& text);
// Decodes a whole file's bytes: FE FF / FF FE give 16-bit units (odd trailing byte
// dropped); else an EF BB BF mark is skipped and UTF-8 sequences of one to three bytes
// are decoded; when any sequence is malformed or cut off, one byte per unit instead.
Text DecodeTextFileBytes(const std::vector<uint8_t>& bytes);
// The whole file as text, or the empty text when it cannot be opened.
Text ReadWholeTextFile(const Text& path);
bool ReadWholeFileBytes(const std::string& fsPath, std::vector<uint8_t>* out);

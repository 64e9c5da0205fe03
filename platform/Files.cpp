#include "platform/Files.h"

#include <cstring>

std::string ExecutableFolder();  // per operating system

namespace {
std::string& FolderSetting() {
  static std::string folder;
  return folder;
}
const char kScheme[] = "ostrel://data/";
}  // namespace

const std::string& DataFolder() {
  std::string& folder = FolderSetting();
  if (folder.empty()) folder = ExecutableFolder() + "/data";
  return folder;
}

void SetDataFolder(const std::string& folder) { FolderSetting() = folder; }

std::string ResolveDataPath(const Text& path) {
  std::string p = path.ToUtf8();
  for (char& ch : p) {
    if (ch == '\\') ch = '/';
  }
  const size_t schemeLength = sizeof kScheme - 1;
  if (p.compare(0, schemeLength, kScheme) == 0) return DataFolder() + "/" + p.substr(schemeLength);
  if (p.compare(0, 2, "./") == 0 || p.compare(0, 1, "/") == 0) return p;
  return DataFolder() + "/" + p;
}

StreamRef OpenFileStream(const Text& path, const char* mode) {
  const bool write = std::strchr(mode, 'w') != nullptr;
  std::FILE* f = std::fopen(ResolveDataPath(path).c_str(), write ? "wb" : "rb");
  if (f == nullptr) return nullptr;
  auto stream = std::make_shared<c_Stream>();
  stream->file = f;
  return stream;
}

std::vector<uint8_t> EncodeUnitsAsUtf8(const Text& text) {
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(text.Length()) * 3);
  for (char16_t unit : text.Units()) {
    const uint32_t c = unit;
    if (c < 0x80) {
      out.push_back(static_cast<uint8_t>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<uint8_t>(0xC0 | (c >> 6)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<uint8_t>(0xE0 | (c >> 12)));
      out.push_back(static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool WriteEncodedText(const StreamRef& stream, const Text& text, const char* /*encoding*/) {
  if (!stream || stream->file == nullptr) return false;
  const std::vector<uint8_t> bytes = EncodeUnitsAsUtf8(text);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), stream->file) != bytes.size()) {
    stream->failed = true;
  }
  return !stream->failed;
}

bool CloseStream(const StreamRef& stream) {
  if (!stream || stream->file == nullptr) return false;
  bool ok = !stream->failed;
  if (std::fflush(stream->file) != 0) ok = false;
  if (std::fclose(stream->file) != 0) ok = false;
  stream->file = nullptr;
  return ok;
}

namespace {
// UTF-8 of one to three bytes, as WriteEncodedText writes it: every 16-bit unit, the
// surrogates and U+FFFE/U+FFFF included, is well-formed. Overlong forms and four-byte
// sequences are not.
bool DecodeUtf8Units(const uint8_t* p, size_t n, std::u16string* out) {
  out->clear();
  out->reserve(n);
  size_t i = 0;
  while (i < n) {
    const uint8_t b = p[i];
    if (b < 0x80) {
      out->push_back(b);
      i += 1;
    } else if ((b & 0xE0) == 0xC0) {
      if (i + 1 >= n || (p[i + 1] & 0xC0) != 0x80) return false;
      const uint32_t c = ((b & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
      if (c < 0x80) return false;
      out->push_back(static_cast<char16_t>(c));
      i += 2;
    } else if ((b & 0xF0) == 0xE0) {
      if (i + 2 >= n || (p[i + 1] & 0xC0) != 0x80 || (p[i + 2] & 0xC0) != 0x80) return false;
      const uint32_t c = ((b & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
      if (c < 0x800) return false;
      out->push_back(static_cast<char16_t>(c));
      i += 3;
    } else {
      return false;
    }
  }
  return true;
}
}  // namespace

Text DecodeTextFileBytes(const std::vector<uint8_t>& bytes) {
  const size_t n = bytes.size();
  if (n >= 2 && ((bytes[0] == 0xFE && bytes[1] == 0xFF) || (bytes[0] == 0xFF && bytes[1] == 0xFE))) {
    const bool bigEndian = bytes[0] == 0xFE;
    std::u16string u;
    u.reserve((n - 2) / 2);
    for (size_t i = 2; i + 1 < n; i += 2) {
      u.push_back(static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : (bytes[i + 1] << 8) | bytes[i]));
    }
    return Text(std::move(u));
  }
  size_t start = 0;
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  std::u16string u;
  if (DecodeUtf8Units(bytes.data() + start, n - start, &u)) return Text(std::move(u));
  u.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return Text(std::move(u));
}

bool ReadWholeFileBytes(const std::string& fsPath, std::vector<uint8_t>* out) {
  out->clear();
  std::FILE* f = std::fopen(fsPath.c_str(), "rb");
  if (f == nullptr) return false;
  uint8_t buf[65536];
  size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) out->insert(out->end(), buf, buf + got);
  const bool ok = std::ferror(f) == 0;
  std::fclose(f);
  return ok;
}

Text ReadWholeTextFile(const Text& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFileBytes(ResolveDataPath(path), &bytes)) return Text();
  return DecodeTextFileBytes(bytes);
}

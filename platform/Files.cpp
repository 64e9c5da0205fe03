/*
 * Turns data paths into file-system paths and gives the streams that read and write them.
 * OpenFileStream gives plain streams, while OpenReplacingStream writes into a temporary file in
 * the target's folder, and CloseStream renames that file over the target only when every step has
 * succeeded. Text goes out as per-unit UTF-8, and DecodeTextFileBytes reads it back, along with
 * UTF-16 files that carry a mark. The data folder and the test byte limit are process-wide state.
 * A replacing stream copies the limit when it is opened, so the limit must be set before the
 * stream is opened.
 */
#include "platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

// Defined once for each operating system.
std::string ExecutableFolder();  // per operating system

namespace {
// An empty setting means unset. The first DataFolder call fills it in, and SetDataFolder with an
// empty string makes the next call compute it again.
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

// Backslashes become slashes before the scheme test, so "ostrel:\\data\\songs\\a.txt" also
// matches; "songs\\a.txt" gives DataFolder() + "/songs/a.txt".
std::string ResolveDataPath(const Text& path) {
  std::string p = path.ToUtf8();
  for (char& ch : p) {
    if (ch == '\\') ch = '/';
  }
  const size_t schemeLength = sizeof kScheme - 1;
  if (p.compare(0, schemeLength, kScheme) == 0) return DataFolder() + "/" + p.substr(schemeLength);
  // Paths beginning with "./" and absolute paths are used as they are, apart from the slash
  // conversion.
  if (p.compare(0, 2, "./") == 0 || p.compare(0, 1, "/") == 0) return p;
  return DataFolder() + "/" + p;
}

StreamRef OpenFileStream(const Text& path, const char* mode) {
  // Any mode containing 'w' writes and anything else reads. Both open in binary, so bytes are
  // never translated.
  const bool write = std::strchr(mode, 'w') != nullptr;
  std::FILE* f = std::fopen(ResolveDataPath(path).c_str(), write ? "wb" : "rb");
  if (f == nullptr) return nullptr;
  auto stream = std::make_shared<c_Stream>();
  stream->file = f;
  return stream;
}

std::vector<uint8_t> EncodeUnitsAsUtf8(const Text& text) {
  std::vector<uint8_t> out;
  // Three bytes is the most that any single unit takes.
  out.reserve(static_cast<size_t>(text.Length()) * 3);
  // Each unit is encoded alone, so a surrogate pair becomes two three-byte sequences; for example,
  // unit D83D gives ED A0 BD.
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
  size_t count = bytes.size();
  // The stream writes as much as fits and then marks itself failed. With a limit of 10, 8 bytes
  // already written and 5 more to write, 2 go out and written becomes 10.
  if (stream->byteLimit >= 0 && stream->written + static_cast<int64_t>(count) > stream->byteLimit) {
    count = static_cast<size_t>(std::max<int64_t>(0, stream->byteLimit - stream->written));
    stream->failed = true;
  }
  if (count != 0 && std::fwrite(bytes.data(), 1, count, stream->file) != count) stream->failed = true;
  stream->written += static_cast<int64_t>(count);
  // failed never clears, so every call after one failure returns false.
  return !stream->failed;
}

namespace {
int64_t& ReplacingByteLimit() {
  static int64_t limit = -1;
  return limit;
}

// Examples: "a/b" gives "a", "/x" gives "/" and "x" gives ".".
std::string FolderOf(const std::string& fsPath) {
  const size_t slash = fsPath.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : fsPath.substr(0, slash);
}

// Write access as the user sees it: refused by the system, or no write bit at all.
bool IsReadOnly(const std::string& fsPath, const struct stat& st) {
  // The mode test matters for a superuser, for whom access() grants write even with no write bit
  // set.
  return access(fsPath.c_str(), W_OK) != 0 || (st.st_mode & 0222) == 0;
}

void SyncFolder(const std::string& folder) {
  // Syncing the folder makes the rename itself durable.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  fsync(fd);  // the rename itself is done; a failed folder sync loses nothing already there
  close(fd);
}
}  // namespace

void SetReplacingStreamByteLimitForTests(int64_t limit) { ReplacingByteLimit() = limit; }

StreamRef OpenReplacingStream(const Text& path) {
  const std::string finalPath = ResolveDataPath(path);
  const std::string folder = FolderOf(finalPath);
  struct stat st {};
  // The folder must be writable, because the temporary file and the rename both need it.
  if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || IsReadOnly(folder, st)) return nullptr;
  // The new file keeps the old one's permissions; a new file gets the usual ones.
  mode_t mode = 0;
  if (stat(finalPath.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode) || IsReadOnly(finalPath, st)) return nullptr;
    // All permission bits are kept, including setuid, setgid and sticky.
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is restored at once.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  // The temporary name does not grow with the song's: a song name may already use all
  // that the file system allows for one name.
  std::string temp = folder + "/.zarn-save-XXXXXX";
  // mkstemp fills in the X's in place and creates the file exclusively; fchmod then sets the mode
  // chosen above.
  const int fd = mkstemp(&temp[0]);
  if (fd < 0) return nullptr;
  std::FILE* f = fchmod(fd, mode) == 0 ? fdopen(fd, "wb") : nullptr;
  if (f == nullptr) {
    close(fd);
    unlink(temp.c_str());
    return nullptr;
  }
  auto stream = std::make_shared<c_Stream>();
  stream->file = f;
  stream->tempPath = temp;
  stream->finalPath = finalPath;
  // The limit is taken now, so changing it later does not affect this stream.
  stream->byteLimit = ReplacingByteLimit();
  return stream;
}

// Steps run in order: flush, sync (replacing streams only), close, then rename only if nothing has
// failed.
bool CloseStream(const StreamRef& stream) {
  if (!stream || stream->file == nullptr) return false;
  bool ok = !stream->failed;
  if (std::fflush(stream->file) != 0) ok = false;
  // The data is synced before the rename, so the renamed file never appears without its bytes.
  if (!stream->tempPath.empty() && ok && fsync(fileno(stream->file)) != 0) ok = false;
  if (std::fclose(stream->file) != 0) ok = false;
  // Clearing file makes a second CloseStream return false rather than closing twice.
  stream->file = nullptr;
  if (stream->tempPath.empty()) return ok;
  if (ok && std::rename(stream->tempPath.c_str(), stream->finalPath.c_str()) != 0) ok = false;
  if (ok) {
    SyncFolder(FolderOf(stream->finalPath));
  } else {
    // On failure the temporary file is removed, and the file at finalPath is never touched.
    unlink(stream->tempPath.c_str());
  }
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
      // Overlong forms are refused; C0 80 would give 0 and is rejected.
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
    // i + 1 < n drops an odd trailing byte. Units are assembled in the byte order the mark shows.
    for (size_t i = 2; i + 1 < n; i += 2) {
      u.push_back(static_cast<char16_t>(bigEndian ? (bytes[i] << 8) | bytes[i + 1] : (bytes[i + 1] << 8) | bytes[i]));
    }
    return Text(std::move(u));
  }
  size_t start = 0;
  // A UTF-8 mark is only looked for when there is no UTF-16 mark.
  if (n >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) start = 3;
  std::u16string u;
  if (DecodeUtf8Units(bytes.data() + start, n - start, &u)) return Text(std::move(u));
  // Fallback: each byte becomes one unit of the same value, and the mark stays skipped.
  u.assign(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
  return Text(std::move(u));
}

// Returns false when the file cannot be opened or a read errors; after a read error, out may hold
// the bytes read before it.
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

// An unreadable file and an empty file both give the empty text.
Text ReadWholeTextFile(const Text& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFileBytes(ResolveDataPath(path), &bytes)) return Text();
  return DecodeTextFileBytes(bytes);
}

// The portable half of sound: reading PCM WAV files.
#include "platform/Audio.h"

#include "platform/Files.h"

namespace {
// The top byte is widened first, so shifting it into bit 31 cannot overflow int. The caller must
// keep at + 3 within the bytes.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
}  // namespace

SoundRef ParseWavBytes(const std::vector<uint8_t>& bytes) {
  // The 12-byte header is the RIFF tag, the whole size (not checked) and the WAVE form tag.
  if (bytes.size() < 12 || Le32(bytes, 0) != 0x46464952u /*RIFF*/ || Le32(bytes, 8) != 0x45564157u /*WAVE*/) {
    return nullptr;
  }
  bool haveFormat = false;
  uint16_t format = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  size_t at = 12;
  // Each chunk has an 8-byte header of id and size, followed by its body.
  while (at + 8 <= bytes.size()) {
    const uint32_t id = Le32(bytes, at);
    const uint32_t size = Le32(bytes, at + 4);
    const size_t body = at + 8;
    // Written as a subtraction so that body + size cannot overflow; body is at most the byte count
    // because of the loop test.
    if (size > bytes.size() - body) return nullptr;  // a chunk cut off
    if (id == 0x20746D66u /*fmt */) {
      // Only channels (+2), rate (+4) and bits (+14) are read; the byte rate and block align are
      // ignored.
      if (size < 16) return nullptr;
      format = Le16(bytes, body);
      channels = Le16(bytes, body + 2);
      rate = Le32(bytes, body + 4);
      bits = Le16(bytes, body + 14);
      haveFormat = true;
    } else if (id == 0x61746164u /*data*/) {
      // A data chunk before any fmt chunk is refused. Format 1 is plain PCM.
      if (!haveFormat || format != 1 || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) ||
          rate == 0 || rate > 1000000) {
        return nullptr;
      }
      // For example, stereo 16-bit gives a 4-byte frame, so a 10-byte data chunk is refused.
      const size_t frame = static_cast<size_t>(channels) * (bits / 8);
      if (size == 0 || size % frame != 0) return nullptr;
      auto sound = std::make_shared<c_Sound>();
      sound->sampleRate = static_cast<int32_t>(rate);
      sound->channels = channels;
      sound->bitsPerSample = bits;
      sound->data.assign(bytes.begin() + static_cast<std::ptrdiff_t>(body),
                         bytes.begin() + static_cast<std::ptrdiff_t>(body + size));
      return sound;
    }
    // Odd-sized chunks carry a pad byte: with size 7, the next chunk starts at body + 8.
    at = body + size + (size & 1);
  }
  // Returns none when no data chunk is found.
  return nullptr;
}

SoundRef LoadSoundFile(const Text& path) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFileBytes(ResolveDataPath(path), &bytes)) return nullptr;
  return ParseWavBytes(bytes);
}

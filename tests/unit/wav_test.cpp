/*
 * Builds RIFF/WAVE byte images in memory and feeds them to ParseWavBytes. PCM of 8 or 16 bits,
 * mono or stereo, must parse and report the header's values. Other formats, cut or mislabelled
 * files, empty input and an unreadable path must give an empty SoundRef.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Audio.h"

namespace {

// Little-endian writers, matching the byte order of RIFF fields.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// Parameters for one generated file. The defaults give a valid 16-bit mono PCM file with 128 data
// bytes.
struct Wav {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 16744;
  uint16_t bits = 16;
  uint32_t dataBytes = 128;
  bool extraChunk = false;
  uint32_t formatBytes = 16;  // fewer cut the format chunk short
};

// Lays out the RIFF header, an optional LIST chunk, the fmt chunk and a data chunk filled with
// 0x10. The RIFF size is left 0, and the cases that parse show it is not checked. Byte rate and
// block align are derived: for the defaults, 16744 * 1 * 16 / 8 = 33488 and 2.
std::vector<uint8_t> MakeWav(const Wav& w) {
  std::vector<uint8_t> b;
  PutTag(b, "RIFF");
  Put32(b, 0);
  PutTag(b, "WAVE");
  if (w.extraChunk) {
    PutTag(b, "LIST");
    Put32(b, 3);
    b.insert(b.end(), {1, 2, 3, 0});  // odd size, padded
  }
  std::vector<uint8_t> format;
  Put16(format, w.format);
  Put16(format, w.channels);
  Put32(format, w.rate);
  Put32(format, w.rate * w.channels * w.bits / 8);
  Put16(format, static_cast<uint16_t>(w.channels * w.bits / 8));
  Put16(format, w.bits);
  // Truncates the fields below 16 bytes or zero-pads them above it.
  format.resize(w.formatBytes);
  std::vector<uint8_t> data;
  PutTag(data, "data");
  Put32(data, w.dataBytes);
  data.resize(data.size() + w.dataBytes, 0x10);
  PutTag(b, "fmt ");
  Put32(b, w.formatBytes);
  b.insert(b.end(), format.begin(), format.end());
  if (w.formatBytes % 2 != 0) b.push_back(0);  // chunks are padded to even sizes
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(WavFiles, PcmOfEightOrSixteenBitsMonoOrStereo) {
  for (uint16_t bits : {8, 16}) {
    for (uint16_t channels : {1, 2}) {
      Wav w;
      w.bits = bits;
      w.channels = channels;
      w.extraChunk = channels == 2;
      w.formatBytes = bits == 8 ? 18 : 16;  // a format chunk may carry more than it needs
      SoundRef s = ParseWavBytes(MakeWav(w));
      ASSERT_TRUE(s) << bits << " bits, " << channels << " channels";
      EXPECT_EQ(s->bitsPerSample, bits);
      EXPECT_EQ(s->channels, channels);
      EXPECT_EQ(s->sampleRate, 16744);
      EXPECT_EQ(s->data.size(), 128u);
    }
  }
}

// Each of these must be rejected: a non-PCM format, six channels, 24 bits, no data, partial
// frames, rate 0, a short fmt chunk, a wrong RIFF or WAVE tag, a cut data chunk, empty or junk
// input, and an unreadable path.
TEST(WavFiles, AnythingElseGivesNoSound) {
  Wav floatFormat;
  floatFormat.format = 3;
  floatFormat.bits = 32;
  Wav sixChannels;
  sixChannels.channels = 6;
  Wav twentyFour;
  twentyFour.bits = 24;
  twentyFour.dataBytes = 129;
  Wav noData;
  noData.dataBytes = 0;
  Wav halfFrame;  // 16 bits: 129 bytes are not whole frames
  halfFrame.dataBytes = 129;
  Wav noRate;
  noRate.rate = 0;
  Wav shortFormat;  // its padding byte would read as the high byte of 16 bits
  shortFormat.formatBytes = 15;
  for (const Wav& w : {floatFormat, sixChannels, twentyFour, noData, halfFrame, noRate, shortFormat}) {
    EXPECT_FALSE(ParseWavBytes(MakeWav(w))) << "format " << w.format << ", " << w.channels << " channels, "
                                            << w.bits << " bits, rate " << w.rate << ", " << w.dataBytes
                                            << " data bytes, format chunk " << w.formatBytes << " bytes";
  }

  std::vector<uint8_t> cut = MakeWav(Wav());
  cut.resize(cut.size() - 10);  // the data chunk claims more than the file holds
  EXPECT_FALSE(ParseWavBytes(cut));
  std::vector<uint8_t> notRiff = MakeWav(Wav());
  std::memcpy(notRiff.data(), "RIFX", 4);
  EXPECT_FALSE(ParseWavBytes(notRiff));
  std::vector<uint8_t> notWave = MakeWav(Wav());
  std::memcpy(notWave.data() + 8, "AVI ", 4);
  EXPECT_FALSE(ParseWavBytes(notWave));
  EXPECT_FALSE(ParseWavBytes({}));
  // Twelve 0xFF bytes: the length of a RIFF header, but with no valid tags.
  EXPECT_FALSE(ParseWavBytes(std::vector<uint8_t>(12, 0xFF)));
  EXPECT_FALSE(LoadSoundFile(Text(u"/nonexistent/sound.wav")));
}

}  // namespace

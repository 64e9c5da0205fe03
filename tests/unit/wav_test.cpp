#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/Audio.h"

namespace {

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

struct Wav {
  uint16_t format = 1;
  uint16_t channels = 1;
  uint32_t rate = 16744;
  uint16_t bits = 16;
  uint32_t dataBytes = 128;
  bool extraChunk = false;
};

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
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, w.format);
  Put16(b, w.channels);
  Put32(b, w.rate);
  Put32(b, w.rate * w.channels * w.bits / 8);
  Put16(b, static_cast<uint16_t>(w.channels * w.bits / 8));
  Put16(b, w.bits);
  PutTag(b, "data");
  Put32(b, w.dataBytes);
  b.resize(b.size() + w.dataBytes, 0x10);
  return b;
}

TEST(WavFiles, PcmOfEightOrSixteenBitsMonoOrStereo) {
  for (uint16_t bits : {8, 16}) {
    for (uint16_t channels : {1, 2}) {
      Wav w;
      w.bits = bits;
      w.channels = channels;
      w.extraChunk = channels == 2;
      SoundRef s = ParseWavBytes(MakeWav(w));
      ASSERT_TRUE(s) << bits << " bits, " << channels << " channels";
      EXPECT_EQ(s->bitsPerSample, bits);
      EXPECT_EQ(s->channels, channels);
      EXPECT_EQ(s->sampleRate, 16744);
      EXPECT_EQ(s->data.size(), 128u);
    }
  }
}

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
  for (const Wav& w : {floatFormat, sixChannels, twentyFour, noData}) EXPECT_FALSE(ParseWavBytes(MakeWav(w)));

  std::vector<uint8_t> cut = MakeWav(Wav());
  cut.resize(cut.size() - 10);  // the data chunk claims more than the file holds
  EXPECT_FALSE(ParseWavBytes(cut));
  std::vector<uint8_t> notRiff = MakeWav(Wav());
  std::memcpy(notRiff.data(), "RIFX", 4);
  EXPECT_FALSE(ParseWavBytes(notRiff));
  EXPECT_FALSE(ParseWavBytes({}));
  EXPECT_FALSE(ParseWavBytes(std::vector<uint8_t>(12, 0xFF)));
  EXPECT_FALSE(LoadSoundFile(Text(u"/nonexistent/sound.wav")));
}

}  // namespace

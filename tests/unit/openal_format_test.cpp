// The buffer format a sound's PCM data is handed to OpenAL in.
#include <gtest/gtest.h>

#include "platform/openal/OpenAlFormat.h"

namespace {

struct FormatCase {
  int32_t channels;
  int32_t bits;
  ALenum format;
};

TEST(OpenAlFormat, ChannelsAndBitsChooseTheFormat) {
  const FormatCase cases[] = {
      {1, 8, AL_FORMAT_MONO8},   {1, 16, AL_FORMAT_MONO16},   {2, 8, AL_FORMAT_STEREO8},
      {2, 16, AL_FORMAT_STEREO16},
      // No buffer can hold these: the sound is not played.
      {0, 16, 0}, {3, 16, 0}, {1, 24, 0}, {2, 32, 0}, {1, 0, 0}, {-1, 8, 0},
  };
  for (const FormatCase& c : cases) {
    EXPECT_EQ(OpenAlBufferFormat(c.channels, c.bits), c.format) << c.channels << " channels, " << c.bits << " bits";
  }
}

}  // namespace

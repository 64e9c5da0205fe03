// Which OpenAL buffer format holds a sound's PCM data.
#pragma once

#include <AL/al.h>

#include <cstdint>

// AL_FORMAT_MONO8/16 or STEREO8/16 for 1 or 2 channels of 8 or 16 bits; 0 for anything
// else, which no buffer can be made of.
constexpr ALenum OpenAlBufferFormat(int32_t channels, int32_t bitsPerSample) {
  if (channels == 1 && bitsPerSample == 8) return AL_FORMAT_MONO8;
  if (channels == 1 && bitsPerSample == 16) return AL_FORMAT_MONO16;
  if (channels == 2 && bitsPerSample == 8) return AL_FORMAT_STEREO8;
  if (channels == 2 && bitsPerSample == 16) return AL_FORMAT_STEREO16;
  return 0;
}

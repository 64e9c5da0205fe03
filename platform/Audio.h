// Sounds and the numbered mixer channels.
//
// A channel's rate and gain belong to the channel, not the sound: they may be set while
// nothing plays and stay in force across later plays.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Text.h"

// PCM samples as read from a WAV file. The audio backend makes its buffer on first use.
class c_Sound {
 public:
  int32_t sampleRate = 0;
  int32_t channels = 0;       // 1 or 2
  int32_t bitsPerSample = 0;  // 8 or 16
  std::vector<uint8_t> data;  // interleaved, as in the file (8-bit unsigned, 16-bit LE signed)
  uint32_t buffer = 0;        // owned by the audio backend
};
using SoundRef = std::shared_ptr<c_Sound>;

// Parses a PCM WAV file (8 or 16 bits, mono or stereo); anything else gives none.
SoundRef ParseWavBytes(const std::vector<uint8_t>& bytes);
// Portable: reads and parses a file by data path; none when it cannot be read as PCM WAV.
SoundRef LoadSoundFile(const Text& path);

constexpr int32_t kMixerChannelCount = 8;  // channels 1 to 8 are used; 0 never

// Device operations (one implementation per backend).
// Stops what the channel plays, binds the sound, loops it when flags is not 0 and plays
// it from its start; an absent sound plays nothing and leaves the channel as it was.
void PlayOnChannel(const SoundRef& sound, int32_t channel, int32_t flags);
void HaltChannel(int32_t channel);
void SetChannelPitch(int32_t channel, float rate);  // a rate not above 0 is refused
void SetChannelGain(int32_t channel, float gain);   // a negative gain is refused

// The changes made between these two calls reach the mixer together, in one of its
// updates. The main loop wraps every update in them.
void BeginMixerBatch();
void EndMixerBatch();

// Voice pairs on the mixer channels: channel c sounds on mixer channel c, its second
// voice on c + 4.
#pragma once

#include <cstdint>

#include "platform/Audio.h"

constexpr int32_t SecondVoiceOffset = 4;
// The twelfth root of two rounded to single precision, widened to double.
constexpr double SemitoneRatio = 1.0594631433486938;

// Starts, re-pitches or stops the voice pair of a song channel.
void TriggerVoice(const SoundRef& mainSound, int32_t semitone, int32_t channel, int32_t loopFlags,
                  const SoundRef& secondSound, float pwm, int32_t retrigger, float rateOffset, int32_t octave);
// Halts mixer channels 1, 2, 3, 4, 6, 5, 8, 7.
void StopAllVoices();
// The waveform pair of ParamWav value w; for w outside 1 to 7 both stay as they are.
void ChooseVoicePair(int32_t w, SoundRef* mainSound, SoundRef* secondSound);

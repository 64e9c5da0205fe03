// Voice pairs on the mixer channels: starting, re-pitching and stopping them.
#include "player/Voices.h"

#include <cmath>

#include "core/Assets.h"
#include "core/CellCodec.h"
#include "player/VoiceState.h"

namespace {
// The semitone number that the NoteOff code yields at octave 0; each octave adds 12.
constexpr int64_t NoteOffSemitoneAtOctave0 = NoteOff - 24;
// Semitones above this are no playable note (the slide, pattern-end and empty codes
// land here, and so do real notes pushed up by a loaded song's large octave digits).
constexpr int32_t HighestPlayableSemitone = 43;
}  // namespace

void TriggerVoice(const SoundRef& mainSound, int32_t semitone, int32_t channel, int32_t loopFlags,
                  const SoundRef& secondSound, float pwm, int32_t retrigger, float rateOffset, int32_t octave) {
  const int32_t second = channel + SecondVoiceOffset;
  // Widened so that no octave argument can overflow the product.
  if (static_cast<int64_t>(semitone) == 12 * static_cast<int64_t>(octave) + NoteOffSemitoneAtOctave0) {
    HaltChannel(channel);
    HaltChannel(second);
    return;
  }
  if (semitone > HighestPlayableSemitone) return;

  const float p = static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(semitone)));
  SetChannelPitch(channel, p + rateOffset);
  SetChannelPitch(second, (rateOffset + p) + pwm / 800.0f);
  if (retrigger < 1) return;

  // The second voice goes first: a pair without a second sound leaves it silent.
  HaltChannel(second);
  if (mainSound) PlayOnChannel(mainSound, channel, loopFlags);
  if (secondSound) PlayOnChannel(secondSound, second, loopFlags);
}

void StopAllVoices() {
  static constexpr int32_t kHaltOrder[] = {1, 2, 3, 4, 6, 5, 8, 7};
  for (int32_t channel : kHaltOrder) HaltChannel(channel);
}

void ChooseVoicePair(int32_t w, SoundRef* mainSound, SoundRef* secondSound) {
  switch (w) {
    case 1: *mainSound = rampBSound; *secondSound = sawSound; break;
    case 2: *mainSound = rampCSound; *secondSound = sawSound; break;
    case 3: *mainSound = rampSound; *secondSound = sawSound; break;
    case 4: *mainSound = triangleSound; *secondSound = noVoice; break;
    case 5: *mainSound = rampBSound; *secondSound = noVoice; break;
    case 6: *mainSound = fxSound; *secondSound = noVoice; break;
    case 7: *mainSound = noiseSound; *secondSound = noVoice; break;
    default: break;  // any other waveform value keeps the pair the channel has
  }
}

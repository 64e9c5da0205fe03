#include "player/Modulation.h"

#include <cmath>
#include <cstdint>

#include "core/SongDocument.h"
#include "player/VoiceState.h"
#include "player/Voices.h"

namespace {

// Slot k of the channel's latched instrument.
int32_t Param(int32_t channel, int32_t slot) {
  return instrumentTable[latchedInstrument[channel] * InstrumentSlots + slot];
}

constexpr int32_t kCallOrder[] = {1, 5, 2, 6, 3, 7, 4, 8};

}  // namespace

void ModulateChannels() {
  PerChannel<float> gain;

  // Envelope.
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    const int32_t env = Param(c, ParamEnv);
    if (envelopeDecay[c] < 1.0f) {
      if (env == 0) {
        // An envelope of length 0 decays in no time: the channel is silent at once.
        channelVolume[c] = 0.0f;
        envelopeDecay[c] = 0.0f;
        gain[c] = 0.0f;
        continue;
      }
      envelopeDecay[c] = envelopeDecay[c] + 0.1f / static_cast<float>(env);
    }
    gain[c] = channelVolume[c] - envelopeDecay[c];
    if (gain[c] < 0.0f) {
      channelVolume[c] = 0.0f;
      envelopeDecay[c] = 0.0f;
      gain[c] = 0.0f;
    }
  }

  // Gains: mixer channels c and c + 4 both carry the channel's gain.
  for (int32_t mixer : kCallOrder) {
    const int32_t c = mixer > SecondVoiceOffset ? mixer - SecondVoiceOffset : mixer;
    SetChannelGain(mixer, gain[c]);
  }

  // Envelope to pitch.
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (Param(c, ParamE2p) != 0) pitchEnvelope[c] = envelopeDecay[c];
  }

  // Arpeggio: a later match replaces an earlier one (with SPD 0 all three match).
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    arpOffset[c] = ArpeggioOffset(arpOffset[c], arpCounter[c], Param(c, ParamArpSpeed), Param(c, ParamSweepAmount) % 16,
                                  Param(c, ParamArp1), Param(c, ParamArp2));
  }
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    arpCounter[c] = NextArpeggioCount(arpCounter[c], Param(c, ParamArpSpeed));
  }

  // Sweep: the sign of the second voice's detune.
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    SweepTick(Param(c, ParamSweepAmount) / 16, sweepCounter[c], sweepDirection[c]);
  }

  // Slide.
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    if (lastRowNote[c] == 127.0f) {
      slideOffset[c] = slideOffset[c] - (8.0f * channelVolume[c]) * 0.005f;
    } else if (lastRowNote[c] == 129.0f) {
      slideOffset[c] = (8.0f * channelVolume[c]) * 0.005f + slideOffset[c];
    }
  }

  // Rates.
  for (int32_t mixer : kCallOrder) {
    const bool second = mixer > SecondVoiceOffset;
    const int32_t c = second ? mixer - SecondVoiceOffset : mixer;
    const float e = ((soundingNote[c] - 24.0f) + static_cast<float>(12 * latchedOctave[c])) + arpOffset[c];
    const float base = static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(e)));
    const float fall = static_cast<float>(Param(c, ParamE2p)) * pitchEnvelope[c];
    if (second) {
      const float detune = (channelPwm[c] / 800.0f) * static_cast<float>(sweepDirection[c]);
      SetChannelPitch(mixer, (detune + (slideOffset[c] + base)) - fall);
    } else {
      SetChannelPitch(mixer, (base + slideOffset[c]) - fall);
    }
  }
}

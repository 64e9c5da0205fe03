#include <cmath>
#include <cstdint>

#include "core/Assets.h"
#include "core/CellCodec.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/EditorSteps.h"
#include "editor/PreviewState.h"
#include "platform/Audio.h"
#include "player/Modulation.h"
#include "player/Voices.h"

namespace {

int32_t Param(int32_t slot) { return instrumentTable[currentInstrument * InstrumentSlots + slot]; }

}  // namespace

void PreviewVoiceChoiceStep() {
  ChooseVoicePair(Param(ParamWav), &previewVoice, &previewSecondVoice);
  previewPwm = static_cast<float>(Param(ParamPwm));
}

void PreviewRestart() {
  previewArpCounter = 0;
  previewSweepCounter = 0;
  previewEnvelopeDecay = 0.0f;
}

void PreviewTrigger(int32_t channel, const Text& typed) {
  const int32_t semitone = TypedKeyToNumber(typed) + 12 * currentOctave - 24;
  TriggerVoice(previewVoice, semitone, channel, 1, previewSecondVoice, previewPwm, 1, 0.0f, currentOctave);
}

void PreviewModulationStep() {
  const int32_t e2p = Param(ParamE2p);
  const int32_t sweepAmount = Param(ParamSweepAmount);
  const int32_t swp = sweepAmount / 16;
  const int32_t amt = sweepAmount % 16;
  const int32_t env = Param(ParamEnv);
  const int32_t spd = Param(ParamArpSpeed);
  const int32_t arp1 = Param(ParamArp1);
  const int32_t arp2 = Param(ParamArp2);

  // Envelope. ENV 0 (a new song's first update, or the update of a load) is silence: the
  // step would be infinite, so the decay goes straight to its end.
  if (env == 0) {
    previewEnvelopeDecay = 1.0f;
  } else {
    const float v = 0.1f / static_cast<float>(env) + previewEnvelopeDecay;
    previewEnvelopeDecay = v > 1.0f ? 1.0f : v;
  }
  const float gain = 1.0f - previewEnvelopeDecay;
  for (int32_t channel = 1; channel <= kMixerChannelCount; ++channel) SetChannelGain(channel, gain);

  if (e2p != 0) previewPitchEnvelope = previewEnvelopeDecay;

  // Arpeggio: SPD updates at 0, SPD at ARP1, SPD at ARP2; a later match wins.
  previewArpSpeed = spd;
  previewArpOffset = ArpeggioOffset(previewArpOffset, previewArpCounter, spd, amt, arp1, arp2);

  // Sweep: SWP updates with the second voices detuned upwards, SWP downwards.
  SweepTick(swp, previewSweepCounter, previewSweepDirection);

  // Rates: one for the four main voices, one for the four second voices.
  const int32_t semitone = TypedKeyToNumber(lastNoteKey) + 12 * currentOctave - 24;
  const float e = static_cast<float>(semitone) + previewArpOffset;
  const float base = static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(e)));
  const float pitchDrop = static_cast<float>(e2p) * previewPitchEnvelope;
  const float mainRate = base - pitchDrop;
  const float secondRate = ((previewPwm / 800.0f) * static_cast<float>(previewSweepDirection) + base) - pitchDrop;
  for (int32_t channel = 1; channel <= 4; ++channel) {
    SetChannelPitch(channel, mainRate);
    SetChannelPitch(channel + SecondVoiceOffset, secondRate);
  }

  previewArpCounter = NextArpeggioCount(previewArpCounter, previewArpSpeed);
}

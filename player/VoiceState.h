// Per-channel voice state of the player.
#pragma once

#include <cstdint>

#include "core/PerChannel.h"
#include "platform/Audio.h"

extern PerChannel<float> rowNote;
extern PerChannel<float> lastRowNote;
// Changes only on a row note below 127, which also resets the offsets, counters and envelope.
extern PerChannel<float> soundingNote;
extern PerChannel<float> arpOffset;
extern PerChannel<float> slideOffset;
extern PerChannel<int32_t> arpCounter;
extern PerChannel<int32_t> sweepCounter;
extern PerChannel<float> envelopeDecay;
extern PerChannel<int32_t> rowInstrument;
extern PerChannel<float> channelVolume;
extern PerChannel<int32_t> rowOctave;
extern PerChannel<SoundRef> mainVoice;
extern PerChannel<SoundRef> secondVoice;
extern SoundRef noVoice;  // always none
extern PerChannel<float> channelPwm;
// Taken from rowInstrument only when a row names a nonzero instrument; the modulation reads its
// parameters.
extern PerChannel<int32_t> latchedInstrument;
extern PerChannel<int32_t> latchedOctave;
extern PerChannel<float> pitchEnvelope;
extern PerChannel<int32_t> sweepDirection;

// The state of the note preview, one set for all eight mixer channels.
#pragma once

#include <cstdint>

#include "platform/Audio.h"

extern SoundRef previewVoice;
extern SoundRef previewSecondVoice;
extern float previewPwm;
extern int32_t previewArpCounter;
extern int32_t previewSweepCounter;
extern float previewEnvelopeDecay;
extern float previewPitchEnvelope;
extern int32_t previewArpSpeed;
extern float previewArpOffset;
extern int32_t previewSweepDirection;

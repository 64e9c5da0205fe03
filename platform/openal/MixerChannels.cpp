// Placeholder until the OpenAL backend is built.
#include "platform/Audio.h"

void PlayOnChannel(const SoundRef&, int32_t, int32_t) {}
void HaltChannel(int32_t) {}
void SetChannelPitch(int32_t, float) {}
void SetChannelGain(int32_t, float) {}
void BeginMixerBatch() {}
void EndMixerBatch() {}

#include "platform/AudioDevice.h"
void OpenAudioDevice() {}

#include "player/Voices.h"

// Placeholder until the voices are built.
void TriggerVoice(const SoundRef&, int32_t, int32_t, int32_t, const SoundRef&, float, int32_t, float, int32_t) {}
void StopAllVoices() {}
void ChooseVoicePair(int32_t, SoundRef*, SoundRef*) {}

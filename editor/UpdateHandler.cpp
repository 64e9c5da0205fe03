#include "core/SoundEngine.h"

// Placeholder until the update handler is built.
int32_t c_SoundEngine::HandleUpdate() { return 0; }

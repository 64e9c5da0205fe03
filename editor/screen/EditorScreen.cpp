#include "core/SoundEngine.h"
#include "platform/Graphics.h"

// Placeholder until the screen is built.
int32_t c_SoundEngine::HandleRender() {
  ClearScreen(0, 0, 0);
  return 0;
}

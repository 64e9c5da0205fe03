#include "player/Player.h"

// Placeholder until the sequencer is built.
void PlayerTick() {}

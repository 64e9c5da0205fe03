// The player: one tick per update while playing.
#pragma once

// Counts the tick, processes a row when one is due, then runs the per-tick modulation.
void PlayerTick();

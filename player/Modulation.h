// The per-tick modulation: envelope, envelope-to-pitch, arpeggio, sweep and slide of the
// four channels, and the gains and rates of the eight mixer channels.
#pragma once

// Runs once per player tick, after the row when one is due. Allocates nothing and makes
// sixteen device calls: eight gains, then eight rates, each on mixer channels
// 1, 5, 2, 6, 3, 7, 4, 8.
void ModulateChannels();

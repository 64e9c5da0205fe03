// The per-tick modulation: envelope, envelope-to-pitch, arpeggio, sweep and slide of the
// four channels, and the gains and rates of the eight mixer channels.
#pragma once

#include <cstdint>
#include <limits>

// Runs once per player tick, after the row when one is due. Allocates nothing and makes
// sixteen device calls: eight gains, then eight rates, each on mixer channels
// 1, 5, 2, 6, 3, 7, 4, 8.
void ModulateChannels();

// The rules of one voice's arpeggio and sweep, which the editor's note preview follows
// too.

// A counter that counts one per tick for as long as a note lasts. It stops at the
// largest value rather than overflowing; held there it still reads as a very long count.
inline int32_t CountOn(int32_t counter) {
  return counter == std::numeric_limits<int32_t>::max() ? counter : counter + 1;
}

// The arpeggio offset at count k: 0 at 0, ARP1 steps of AMT / 15 at SPD, ARP2 steps at
// 2 * SPD, otherwise the offset it had. A later match replaces an earlier one (with SPD 0
// all three match).
inline float ArpeggioOffset(float offset, int32_t k, int32_t spd, int32_t amt, int32_t arp1, int32_t arp2) {
  if (k == 0) offset = 0.0f;
  if (k == spd) offset = (static_cast<float>(arp1) / 15.0f) * static_cast<float>(amt);
  if (static_cast<int64_t>(k) == 2 * static_cast<int64_t>(spd)) {
    offset = (static_cast<float>(arp2) / 15.0f) * static_cast<float>(amt);
  }
  return offset;
}

// The arpeggio count after k: a cycle of 3 * SPD ticks, without end while SPD is 0.
inline int32_t NextArpeggioCount(int32_t k, int32_t spd) {
  return static_cast<int64_t>(k) + 1 == 3 * static_cast<int64_t>(spd) ? 0 : CountOn(k);
}

// One tick of the sweep: SWP ticks with the second voice detuned upwards (direction 1),
// SWP downwards (-1); always upwards while SWP is 0.
inline void SweepTick(int32_t swp, int32_t& counter, int32_t& direction) {
  const int32_t m = CountOn(counter);
  counter = m;
  if (m < swp) {
    direction = 1;
  } else if (m > swp) {
    direction = -1;
  }
  if (static_cast<int64_t>(m) == 2 * static_cast<int64_t>(swp)) counter = 0;
  if (swp == 0) direction = 1;
}

// The seven looped waveforms.
//
// The ramps and the saw are built on one integer grid, 64 levels 512 apart
// (256 x (2k - 63), peak 16128, about half of full scale), so that sums of them come out
// exact. The mixer adds up to eight voices, hence the headroom.
//
// Waveforms 1 to 3 play a ramp together with the falling saw on a second voice detuned
// by the instrument's PWM. A rising ramp and a falling saw that start in the same phase
// cancel to silence, which would make PWM 0 mute. So each ramp starts part-way through
// its cycle: the sum of two opposite saws offset by a fraction f of a cycle is a pulse
// whose duty is f. At PWM 0 the three pairs therefore sound as the classic chip pulses:
//   "ramp_64"   offset 1/2  -> square (50 %), the ramp starting at its zero crossing;
//   "ramp_b_64" offset 1/4  -> 25 % pulse;
//   "ramp_c_64" offset 1/8  -> 12.5 % pulse;
// and a detuned second voice slides the phase, so the width sweeps from there.
//
// Besides its offset each variant has a timbre of its own, which matters most for
// "ramp_b_64", also played alone as waveform 5: it rises in 16 steps of 4 samples (a
// grainy, 4-bit-like ramp, adding a faint buzz to its pulse), while "ramp_c_64" falls back
// over 4 samples instead of one (a slightly duller ramp with softened pulse edges).
#include <cmath>
#include <cstdint>

#include "tools/assets.h"

namespace assets {
namespace {

constexpr int kStep = 256;  // half the spacing of the 64 ramp levels

int Wrap(int k) { return ((k % kCycleLength) + kCycleLength) % kCycleLength; }

// Level k (0 to 63) of the plain rising ramp: antisymmetric, mean 0.
int RampLevel(int k) { return kStep * (2 * k - (kCycleLength - 1)); }

std::vector<int16_t> Cycle(int (*level)(int), int offset) {
  std::vector<int16_t> frames(kCycleLength);
  for (int n = 0; n < kCycleLength; ++n) frames[n] = static_cast<int16_t>(level(Wrap(n + offset)));
  return frames;
}

int SawLevel(int k) { return -RampLevel(k); }

// 16 steps of 4 samples on the same slope: -15360 to 15360 by 2048.
int SteppedRampLevel(int k) { return 4 * kStep * (2 * (k / 4) - 15); }

// Rises over 60 samples with the saw's slope and falls back over the last 4.
int SoftRampLevel(int k) {
  constexpr int kRise = 60;
  constexpr int kPeak = kStep * kRise;  // 15360: slope 512 per sample, like the saw
  if (k < kRise) return -kPeak + kStep * (2 * k + 1);
  const int fall = kCycleLength - kRise;
  return kPeak - (2 * kPeak * (2 * (k - kRise) + 1)) / (2 * fall);
}

int16_t Pcm(double value) {
  const long scaled = std::lround(value * 32767.0);
  return static_cast<int16_t>(scaled > 32767 ? 32767 : (scaled < -32767 ? -32767 : scaled));
}

// A triangle starting at its zero crossing, rising, peak 0.5.
std::vector<int16_t> Triangle() {
  std::vector<int16_t> frames(kCycleLength);
  for (int n = 0; n < kCycleLength; ++n) {
    const double phase = (n + 0.5) / kCycleLength + 0.25;
    const double q = phase - std::floor(phase);
    frames[n] = Pcm(0.5 * (1.0 - 4.0 * std::fabs(q - 0.5)));
  }
  return frames;
}

// One-bit noise, the chip kind: each sample is +0.3 or -0.3 of full scale from a fixed
// xorshift generator. 16384 samples loop about once a second at rate 1 and still about
// every 80 ms at the highest notes, too slowly to be heard as a tone.
std::vector<int16_t> Noise() {
  constexpr int kLength = 16384;
  std::vector<int16_t> frames(kLength);
  uint32_t state = 0x2545F491u;
  const int16_t level = Pcm(0.3);
  for (int n = 0; n < kLength; ++n) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    frames[n] = (state & 0x80000000u) != 0 ? level : static_cast<int16_t>(-level);
  }
  return frames;
}

// The effect wave: a hard-synced saw, a saw at 1.5 times the pitch restarted at every
// cycle, shaped by a half sine across the cycle so that it starts and ends at zero and
// the loop joins without a jump. It keeps the pitch of the other 64-sample waves (so it
// plays in tune) with a bright, vocal timbre that the pitch envelope, sweep and arpeggio
// turn into zaps, lasers and chirps. Peak 0.5, mean 0.
std::vector<int16_t> SyncSaw() {
  constexpr double kRatio = 1.5;
  constexpr double kPi = 3.14159265358979323846;
  double values[kCycleLength];
  double mean = 0;
  for (int n = 0; n < kCycleLength; ++n) {
    const double phase = (n + 0.5) / kCycleLength;
    const double inner = phase * kRatio - std::floor(phase * kRatio);
    values[n] = (1.0 - 2.0 * inner) * std::sin(kPi * phase);
    mean += values[n] / kCycleLength;
  }
  double peak = 0;
  for (double& v : values) {
    v -= mean;
    peak = std::fmax(peak, std::fabs(v));
  }
  std::vector<int16_t> frames(kCycleLength);
  for (int n = 0; n < kCycleLength; ++n) frames[n] = Pcm(0.5 * values[n] / peak);
  return frames;
}

}  // namespace

std::vector<Sample> MakeSamples() {
  return {
      {"ramp_64.wav", Cycle(RampLevel, kCycleLength / 2)},
      {"ramp_b_64.wav", Cycle(SteppedRampLevel, kCycleLength / 4)},
      {"ramp_c_64.wav", Cycle(SoftRampLevel, kCycleLength / 8)},
      {"saw_64.wav", Cycle(SawLevel, 0)},
      {"tri_64.wav", Triangle()},
      {"hnoise.wav", Noise()},
      {"fx2b.wav", SyncSaw()},
  };
}

}  // namespace assets

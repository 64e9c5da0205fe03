// Shared set-up for the player tests: a started program on the recording backend with
// sounds of its own, cell and instrument writers, and a tick that keeps the transport's
// pattern base up to date the way the update handler does.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "platform/recording/Recording.h"
#include "player/Player.h"
#include "player/Transport.h"
#include "player/VoiceState.h"
#include "player/Voices.h"
#include "tests/support/AppHarness.h"

namespace player_test {

using recording::Call;
using recording::Op;

// The instrument slots in their stored order.
struct Instrument {
  int32_t wav = 1, pwm = 0, e2p = 0, sweepAmount = 0, env = 1, spd = 0, arp1 = 0, arp2 = 0;
};

inline void SetInstrument(int32_t i, const Instrument& p) {
  const int32_t values[] = {p.wav, p.pwm, p.e2p, p.sweepAmount, p.env, p.spd, p.arp1, p.arp2};
  for (int32_t k = 0; k < InstrumentSlots; ++k) instrumentTable[i * InstrumentSlots + k] = values[k];
}

inline Text WithUnit(const Text& column, int32_t index, char16_t unit) {
  std::u16string units = column.Units();
  units[static_cast<size_t>(index)] = unit;
  return Text(std::move(units));
}

// One cell of a channel at song row index r (pattern * 32 + row).
inline void SetCell(int32_t channel, int32_t r, char16_t note, char16_t volume = u'0', char16_t instrument = u'0',
                    char16_t octave = u'0') {
  noteColumn[channel] = WithUnit(noteColumn[channel], r, note);
  volumeColumn[channel] = WithUnit(volumeColumn[channel], r, volume);
  instrumentColumn[channel] = WithUnit(instrumentColumn[channel], r, instrument);
  octaveColumn[channel] = WithUnit(octaveColumn[channel], r, octave);
}

// What one tick sent to the device.
struct TickCalls {
  std::vector<Call> calls;
  // The calls before the sixteen of the modulation: those a row made.
  std::vector<Call> RowCalls() const {
    return std::vector<Call>(calls.begin(), calls.end() - (calls.size() >= 16 ? 16 : 0));
  }
  // The gain (or rate) the modulation sent to a mixer channel.
  float Gain(int32_t mixer) const { return Find(Op::SetChannelGain, mixer); }
  float Rate(int32_t mixer) const { return Find(Op::SetChannelPitch, mixer); }

 private:
  float Find(Op op, int32_t mixer) const {
    for (size_t i = calls.size() >= 16 ? calls.size() - 16 : 0; i < calls.size(); ++i) {
      if (calls[i].op == op && calls[i].channel == mixer) return calls[i].a;
    }
    ADD_FAILURE() << "no call for mixer channel " << mixer;
    return -999.0f;
  }
};

class PlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    // Sounds of the test's own, whether or not the generated samples exist.
    rampSound = std::make_shared<c_Sound>();
    rampBSound = std::make_shared<c_Sound>();
    rampCSound = std::make_shared<c_Sound>();
    sawSound = std::make_shared<c_Sound>();
    fxSound = std::make_shared<c_Sound>();
    triangleSound = std::make_shared<c_Sound>();
    noiseSound = std::make_shared<c_Sound>();
    playState = Playing;
    recording::ClearTrace();
  }

  // Play started from position 0: the transport's state after the play key.
  static void StartPlay(int32_t speed = 4) {
    songSpeed = speed;
    songPosition = 0;
    rowInPattern = 0;
    tickCounter = 0;
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
  }

  // One update's player tick; the handler recomputes the pattern base after it.
  static TickCalls Tick() {
    recording::ClearTrace();
    PlayerTick();
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
    return TickCalls{recording::Trace()};
  }
  static std::vector<TickCalls> Ticks(int32_t n) {
    std::vector<TickCalls> out;
    for (int32_t i = 0; i < n; ++i) out.push_back(Tick());
    return out;
  }
  // Ticks until the next row has been processed (the transport's next row tick).
  static TickCalls TickToRow() {
    for (;;) {
      const bool due = tickCounter == songSpeed;
      TickCalls t = Tick();
      if (due) return t;
    }
  }
};

}  // namespace player_test

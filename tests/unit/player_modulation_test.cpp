// The per-tick modulation: envelope, envelope-to-pitch, arpeggio, sweep and slide, seen
// in the sixteen gains and rates of each tick.
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "player/Modulation.h"
#include "tests/unit/player_fixture.h"

// Counts allocations while a test asks for it; everything else allocates as usual.
namespace {
std::atomic<bool> countingAllocations{false};
std::atomic<long> allocationCount{0};
}  // namespace

void* operator new(std::size_t size) {
  if (countingAllocations.load(std::memory_order_relaxed)) allocationCount.fetch_add(1, std::memory_order_relaxed);
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}
// GCC cannot see that this operator new is the malloc behind these deletes once it
// inlines both, and warns of a mismatch that is not there.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

namespace player_test {
namespace {

constexpr int32_t kMaxCount = std::numeric_limits<int32_t>::max();

class PlayerModulation : public PlayerTest {
 protected:
  // Instrument 1 on channel 1: a note at row 0, then nothing, so every tick after the
  // note's own shows the modulation alone.
  void NoteWith(const Instrument& instrument, char16_t volume = u'8', char16_t note = u'y',
                char16_t octave = u'2') {
    SetInstrument(1, instrument);
    SetCell(1, 0, note, volume, u'1', octave);
    StartPlay(16);
    tickCounter = songSpeed;  // the row comes on the next tick
  }
};

TEST_F(PlayerModulation, EveryTickSendsEightGainsThenEightRatesInOrder) {
  for (int32_t c = 1; c <= kChannelCount; ++c) SetCell(c, 0, u'q', u'8', u'1', u'2');
  SetInstrument(1, Instrument{1, 5, 0, 0x23, 3, 1, 4, 7});
  StartPlay(2);
  const int32_t order[] = {1, 5, 2, 6, 3, 7, 4, 8};
  for (const TickCalls& t : Ticks(6)) {
    ASSERT_GE(t.calls.size(), 16u);
    const size_t first = t.calls.size() - 16;
    for (size_t i = 0; i < 16; ++i) {
      SCOPED_TRACE("call " + std::to_string(i));
      EXPECT_EQ(t.calls[first + i].op, i < 8 ? Op::SetChannelGain : Op::SetChannelPitch);
      EXPECT_EQ(t.calls[first + i].channel, order[i % 8]);
    }
    for (int32_t c = 1; c <= kChannelCount; ++c) EXPECT_EQ(t.Gain(c), t.Gain(c + 4));
  }
}

TEST_F(PlayerModulation, EachChannelModulatesOnItsOwn) {
  // Four channels with different notes, volumes and instruments, one sliding each way:
  // played together, each mixer pair gets exactly what that channel gets played alone.
  struct Voice {
    char16_t note, volume, nextRow;
    Instrument instrument;
  };
  const Voice voices[] = {
      {u'q', u'8', u'.', Instrument{1, 5, 3, 0x23, 3, 1, 4, 7}},
      {u'w', u'6', u'.', Instrument{4, 0, 2, 0, 5}},
      {u'e', u'F', u'#', Instrument{1, 9, 0, 0x13, 8, 2, 3, 5}},
      {u'r', u'4', u'+', Instrument{2, 2, 1, 0x31, 2, 0, 6, 9}},
  };
  auto play = [&](int32_t only) {
    SetUp();
    for (int32_t c = 1; c <= kChannelCount; ++c) {
      if (only != 0 && c != only) continue;
      const Voice& v = voices[c - 1];
      SetInstrument(c, v.instrument);
      SetCell(c, 0, v.note, v.volume, static_cast<char16_t>(u'0' + c), u'2');
      SetCell(c, 1, v.nextRow);
    }
    StartPlay(3);
    return Ticks(12);
  };
  const std::vector<TickCalls> together = play(0);
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    const std::vector<TickCalls> alone = play(c);
    for (size_t i = 0; i < together.size(); ++i) {
      SCOPED_TRACE("channel " + std::to_string(c) + ", tick " + std::to_string(i + 1));
      EXPECT_EQ(together[i].Gain(c), alone[i].Gain(c));
      EXPECT_EQ(together[i].Gain(c + 4), alone[i].Gain(c + 4));
      EXPECT_EQ(together[i].Rate(c), alone[i].Rate(c));
      EXPECT_EQ(together[i].Rate(c + 4), alone[i].Rate(c + 4));
    }
  }
}

TEST_F(PlayerModulation, GainOfExactlyZeroIsNotYetSilence) {
  // Volume 0.5 with ENV 1: the fifth step makes the gain exactly 0, which is not below
  // 0, so the volume stays and E2P still lowers the rate by the whole decay.
  NoteWith(Instrument{4, 0, 1, 0, 1}, u'4');
  const TickCalls fifth = Ticks(5).back();
  EXPECT_EQ(fifth.Gain(1), 0.0f);
  EXPECT_EQ(channelVolume[1], 0.5f);
  EXPECT_EQ(fifth.Rate(1), 0.5f);
  const TickCalls sixth = Tick();
  EXPECT_EQ(sixth.Gain(1), 0.0f);
  EXPECT_EQ(channelVolume[1], 0.0f);
}

TEST_F(PlayerModulation, EnvelopeDecaysOrHoldsByVolume) {
  struct Case {
    char16_t volume;
    std::vector<float> gains;  // from the note's own tick
  };
  const Case cases[] = {
      {u'8', {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0.4f, 0.3f, 0.2f, 0.1f, 0.0f, 0.0f, 0.0f}},
      {u'9', {1.025f, 0.925f, 0.825f, 0.725f, 0.625f, 0.525f, 0.425f, 0.325f, 0.225f, 0.125f, 0.125f, 0.125f}},
      {u'F', {1.775f, 1.675f, 1.575f, 1.475f, 1.375f, 1.275f, 1.175f, 1.075f, 0.975f, 0.875f, 0.875f, 0.875f}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("volume ") + static_cast<char>(k.volume));
    SetUp();
    NoteWith(Instrument{4, 0, 0, 0, 1}, k.volume);
    const std::vector<TickCalls> ticks = Ticks(static_cast<int32_t>(k.gains.size()));
    for (size_t i = 0; i < k.gains.size(); ++i) {
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      EXPECT_NEAR(ticks[i].Gain(1), k.gains[i], 1e-5);
    }
    if (k.volume == u'8') {
      EXPECT_EQ(ticks[9].Gain(1), 0.0f);  // ten steps of 0.1 sum to just above 1
      EXPECT_EQ(channelVolume[1], 0.0f);
    } else {
      EXPECT_EQ(ticks[11].Gain(1), ticks[9].Gain(1));  // held, not decaying
      EXPECT_GT(envelopeDecay[1], 1.0f);
    }
  }
}

TEST_F(PlayerModulation, HeldNoteSilencedAndSilentChannelReawakenedByVolumeRows) {
  NoteWith(Instrument{4, 0, 0, 0, 1}, u'F');
  SetCell(1, 1, u'.', u'8');
  SetCell(1, 2, u'.', u'8');
  Ticks(16);
  TickCalls t = Tick();  // row 1: volume 1 against a decay just above 1
  EXPECT_EQ(t.Gain(1), 0.0f);
  EXPECT_EQ(channelVolume[1], 0.0f);
  t = Ticks(15).back();
  EXPECT_EQ(t.Gain(1), 0.0f);
  t = Tick();  // row 2: the looping sample is heard again
  EXPECT_NEAR(t.Gain(1), 0.9f, 1e-6);
  EXPECT_TRUE(recording::Channel(1).playing);
  EXPECT_EQ(recording::Channel(1).plays, 1);
}

TEST_F(PlayerModulation, SlideUsesTheVolumeTheEnvelopeLeft) {
  // A held note silenced by the volume of a slide row: the slide of that tick sees the
  // volume 0 that the envelope left, so the rate does not move.
  NoteWith(Instrument{4, 0, 0, 0, 1}, u'F');
  SetCell(1, 1, u'+', u'8');
  Ticks(16);
  const TickCalls t = Tick();
  EXPECT_EQ(t.Gain(1), 0.0f);
  EXPECT_EQ(slideOffset[1], 0.0f);
  EXPECT_EQ(t.Rate(1), 1.0f);
}

TEST_F(PlayerModulation, EnvelopeLengthZeroIsSilentAndFinite) {
  struct Case {
    const char* name;
    char16_t instrumentDigit;  // '0': the never-edited instrument 0
  };
  for (const Case& k : {Case{"instrument 0 of a new song", u'0'}, Case{"ENV 0 from a file", u'2'}}) {
    SCOPED_TRACE(k.name);
    SetUp();
    SetInstrument(2, Instrument{1, 3, 15, 0x11, 0, 1, 2, 3});
    SetCell(1, 0, u'q', u'F', k.instrumentDigit, u'2');
    StartPlay(4);
    for (const TickCalls& t : Ticks(40)) {
      EXPECT_EQ(t.Gain(1), 0.0f);
      EXPECT_EQ(t.Gain(5), 0.0f);
      EXPECT_TRUE(std::isfinite(t.Rate(1)));
      EXPECT_TRUE(std::isfinite(t.Rate(5)));
    }
    EXPECT_EQ(channelVolume[1], 0.0f);
    EXPECT_EQ(envelopeDecay[1], 0.0f);
    EXPECT_EQ(pitchEnvelope[1], 0.0f);
  }
}

TEST_F(PlayerModulation, ArpeggioCycle) {
  struct Case {
    const char* name;
    int32_t spd, arp1, arp2, amt;
    std::vector<float> offsets;  // from the note's own tick
  };
  const Case cases[] = {
      {"SPD 2 ARP 4/7 AMT 15", 2, 4, 7, 15, {0, 0, 4, 4, 7, 7, 0, 0, 4}},
      {"SPD 0 is a fixed transposition", 0, 4, 7, 15, {7, 7, 7, 7, 7, 7}},
      {"AMT 0 is no arpeggio", 1, 12, 12, 0, {0, 0, 0, 0, 0}},
      {"AMT 7 ARP1 12 is 5.6 semitones", 3, 12, 0, 7, {0, 0, 0, 5.5999999f, 5.5999999f, 5.5999999f, 0, 0, 0, 0}},
      // Divided by 15 before the AMT multiplies: 1 * 3 / 15 would be 0.2 exactly.
      {"AMT 3 ARP 1/2 divides first", 1, 1, 2, 3, {0, 0.20000002f, 0.40000004f, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    NoteWith(Instrument{1, 0, 0, k.amt, 255, k.spd, k.arp1, k.arp2});
    for (size_t i = 0; i < k.offsets.size(); ++i) {
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      const TickCalls t = Tick();
      EXPECT_EQ(arpOffset[1], k.offsets[i]);
      EXPECT_EQ(t.Rate(1), static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(k.offsets[i]))));
    }
  }
}

TEST_F(PlayerModulation, ArpeggioRatesOfTheFourFiveSevenChord) {
  NoteWith(Instrument{1, 0, 0, 15, 255, 1, 4, 7});
  std::vector<float> rates;
  for (const TickCalls& t : Ticks(4)) rates.push_back(t.Rate(1));
  EXPECT_EQ(rates, (std::vector<float>{1.0f, 1.2599213f, 1.4983076f, 1.0f}));
}

TEST_F(PlayerModulation, SweepDirectionTable) {
  struct Case {
    int32_t swp;
    int32_t before;                   // the channel's direction before the note
    std::vector<int32_t> directions;  // from the note's own tick
  };
  const Case cases[] = {
      {0, -1, {1, 1, 1, 1, 1, 1}},
      {1, 1, {1, -1, -1, -1, -1, -1}},
      {1, -1, {-1, -1, -1}},
      {2, -1, {1, 1, -1, -1, 1, 1, -1, -1}},
      {3, -1, {1, 1, 1, -1, -1, -1, 1, 1}},
  };
  const float detune = 8 / 800.0f;
  for (const Case& k : cases) {
    SCOPED_TRACE("SWP " + std::to_string(k.swp) + " after " + std::to_string(k.before));
    SetUp();
    sweepDirection[1] = k.before;
    NoteWith(Instrument{1, 8, 0, k.swp * 16, 255});
    for (size_t i = 0; i < k.directions.size(); ++i) {
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      const TickCalls t = Tick();
      EXPECT_EQ(sweepDirection[1], k.directions[i]);
      EXPECT_EQ(t.Rate(1), 1.0f);
      EXPECT_EQ(t.Rate(5), detune * static_cast<float>(k.directions[i]) + 1.0f);
    }
  }
}

TEST_F(PlayerModulation, SlideMovesBothRatesFromItsOwnRowAndHolds) {
  struct Case {
    char16_t key;
    float sign;
  };
  for (const Case& k : {Case{u'+', -1.0f}, Case{u'#', 1.0f}}) {
    SCOPED_TRACE(std::string("slide ") + static_cast<char>(k.key));
    SetUp();
    SetInstrument(1, Instrument{1, 0, 0, 0, 255});
    SetCell(1, 0, u'y', u'8', u'1', u'2');
    SetCell(1, 1, k.key);
    SetCell(1, 2, u'.');
    SetCell(1, 3, u'y');
    StartPlay(4);
    TickToRow();
    Ticks(3);
    std::vector<TickCalls> slide = Ticks(4);  // row 1 and its three ticks
    for (size_t i = 0; i < slide.size(); ++i) {
      SCOPED_TRACE("tick " + std::to_string(i + 1));
      const float expected = k.sign * 0.04f * static_cast<float>(i + 1);
      EXPECT_NEAR(slide[i].Rate(1) - 1.0f, expected, 1e-6);
      EXPECT_NEAR(slide[i].Rate(5) - 1.0f, expected, 1e-6);
    }
    EXPECT_NEAR(slideOffset[1], k.sign * 0.16f, 1e-6);
    const float held = slideOffset[1];
    for (const TickCalls& t : Ticks(4)) EXPECT_EQ(t.Rate(1), held + 1.0f);
    const TickCalls t = Tick();  // the next real note
    EXPECT_EQ(slideOffset[1], 0.0f);
    EXPECT_EQ(t.Rate(1), 1.0f);
  }
}

TEST_F(PlayerModulation, RateFromNoteOctaveAndEnvelopeToPitch) {
  struct Case {
    const char* name;
    char16_t note, octave;
    int32_t e2p, env;
    float rate;  // of the note's own tick, both mixer channels (PWM 0)
  };
  const Case cases[] = {
      {"note 0 in octave 3 is 2.0000012", u'y', u'3', 0, 255, 2.0000012f},
      {"note 24 in octave 0 is the sample's rate", u'i', u'0', 0, 255, 1.0f},
      {"note 0 in octave 0", u'y', u'0', 0, 255, 0.24999972f},
      {"E2P 15 with ENV 1 goes below 0, unclamped", u'y', u'2', 15, 1, -0.5f},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    NoteWith(Instrument{1, 0, k.e2p, 0, k.env}, u'8', k.note, k.octave);
    const TickCalls t = Tick();
    EXPECT_EQ(t.Rate(1), k.rate);
    EXPECT_EQ(t.Rate(5), k.rate);
  }
}

TEST_F(PlayerModulation, EnvelopeToPitchKeepsItsCopyWhileE2pIsZero) {
  NoteWith(Instrument{1, 0, 10, 0, 10});
  Ticks(3);
  EXPECT_NEAR(pitchEnvelope[1], 0.03f, 1e-7);
  SetInstrument(1, Instrument{1, 0, 0, 0, 10});
  Ticks(3);
  EXPECT_NEAR(pitchEnvelope[1], 0.03f, 1e-7);
  EXPECT_NEAR(envelopeDecay[1], 0.06f, 1e-7);
}

TEST_F(PlayerModulation, CountersStopAtTheLargestValue) {
  struct Case {
    const char* name;
    int32_t sweepAmount, spd;
    int32_t direction;  // sweep direction a huge count gives
  };
  const Case cases[] = {
      {"SPD 0 and SWP 0", 0x0F, 0, 1},
      {"SWP 1", 0x1F, 0, -1},
      {"SPD 2 left behind by an instrument change", 0x2F, 2, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    SetInstrument(1, Instrument{1, 8, 0, k.sweepAmount, 255, k.spd, 3, 6});
    latchedInstrument[1] = 1;
    channelPwm[1] = 8.0f;
    channelVolume[1] = 1.0f;
    arpOffset[1] = 3.0f;
    arpCounter[1] = kMaxCount - 1;
    sweepCounter[1] = kMaxCount - 1;
    songSpeed = 16;
    tickCounter = 0;
    for (int32_t i = 0; i < 3; ++i) {
      const TickCalls t = Tick();
      EXPECT_NEAR(t.Rate(5) - t.Rate(1), 8 / 800.0f * static_cast<float>(k.direction), 1e-6);
    }
    EXPECT_EQ(arpCounter[1], kMaxCount);
    EXPECT_EQ(sweepCounter[1], kMaxCount);
    EXPECT_EQ(arpOffset[1], 3.0f);
    EXPECT_EQ(sweepDirection[1], k.direction);
  }
}

TEST_F(PlayerModulation, AllocatesNothingPerTick) {
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    SetCell(c, 0, u'q', u'F', static_cast<char16_t>(u'0' + c), u'2');
    SetCell(c, 1, c % 2 == 0 ? u'+' : u'#');
    SetInstrument(c, Instrument{c, 7, 3, 0x25, 40, 2, 4, 7});
  }
  StartPlay(16);
  tickCounter = songSpeed;
  Ticks(20);  // both rows played; the slides and the rest now run on every tick
  const float slideBefore[] = {slideOffset[1], slideOffset[2]};
  recording::SetTraceEnabled(false);
  allocationCount = 0;
  countingAllocations = true;
  for (int32_t i = 0; i < 1000; ++i) {
    tickCounter = 2;  // a tick without a row
    PlayerTick();
    ModulateChannels();
  }
  countingAllocations = false;
  recording::SetTraceEnabled(true);
  EXPECT_EQ(allocationCount.load(), 0);
  // The counted ticks really ran the modulation: "#" slid channel 1 up, "+" channel 2 down.
  EXPECT_GT(slideOffset[1], slideBefore[0]);
  EXPECT_LT(slideOffset[2], slideBefore[1]);
}

}  // namespace
}  // namespace player_test

// Voice pairs: TriggerVoice, StopAllVoices and the waveform-pair table, checked against
// the device calls they make.
#include <string>
#include <vector>

#include "tests/unit/player_fixture.h"

namespace player_test {
namespace {

// A device call reduced to what a test compares.
struct Expected {
  // Only these two fields are checked; value and object matter for just one op each, so a
  // HaltChannel entry is matched on its op and channel alone.
  Op op;
  int32_t channel;
  float value = 0;            // rate of SetChannelPitch
  const void* object = nullptr;  // sound of PlayOnChannel
};

// The size assert stops the function before any indexing when the counts differ, so a missing or
// extra call fails once instead of reading past either vector.
void ExpectCalls(const std::vector<Call>& calls, const std::vector<Expected>& want) {
  ASSERT_EQ(calls.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("call " + std::to_string(i));
    EXPECT_EQ(calls[i].op, want[i].op);
    EXPECT_EQ(calls[i].channel, want[i].channel);
    if (want[i].op == Op::SetChannelPitch) {
      EXPECT_EQ(calls[i].a, want[i].value);
    }
    if (want[i].op == Op::PlayOnChannel) {
      EXPECT_EQ(calls[i].object, want[i].object);
      // Every expected play must also carry flags 1.
      EXPECT_EQ(calls[i].flags, 1);
    }
  }
}

class PlayerVoices : public PlayerTest {
 protected:
  // Fresh sounds, distinct from the fixture's waveform sounds, so a PlayOnChannel object shows
  // which argument of TriggerVoice was played.
  SoundRef main_ = std::make_shared<c_Sound>();
  SoundRef second_ = std::make_shared<c_Sound>();
};

TEST_F(PlayerVoices, TriggerVoiceCallsByCase) {
  struct Case {
    const char* name;
    int32_t semitone, octave, retrigger;
    float pwm;
    bool withMain, withSecond;
    int32_t channel;
    std::vector<Expected> want;  // objects: 1 for the main sound, 2 for the second
  };
  // The rate expected for semitone 43; the second channel adds pwm / 800, here 8 / 800 = 0.01.
  const float r43 = 11.986481f;
  // Across the cases, retrigger 0 only sets both rates, while 1 and 8 also halt c + 4 and replay.
  // Note-off is 104 + 12 × octave: 116 at octave 1 and 128 at octave 2 halt both channels and set
  // no rate.
  const std::vector<Case> cases = {
      {"note-off at octave 2 halts the pair", 128, 2, 9, 0, true, true, 2,
       {{Op::HaltChannel, 2}, {Op::HaltChannel, 6}}},
      {"note-off test follows the octave", 116, 1, 9, 0, true, true, 1,
       {{Op::HaltChannel, 1}, {Op::HaltChannel, 5}}},
      {"semitone 43 still plays", 43, 3, 0, 8, true, true, 3,
       {{Op::SetChannelPitch, 3, r43}, {Op::SetChannelPitch, 7, r43 + 8 / 800.0f}}},
      {"semitone 44 does nothing", 44, 3, 15, 8, true, true, 3, {}},
      {"slide-down code does nothing", 103, 0, 15, 0, true, true, 1, {}},
      {"semitone 12 is 2.0000012, not 2", 12, 0, 0, 0, true, true, 4,
       {{Op::SetChannelPitch, 4, 2.0000012f}, {Op::SetChannelPitch, 8, 2.0000012f}}},
      {"retrigger restarts both", 0, 2, 8, 15, true, true, 1,
       {{Op::SetChannelPitch, 1, 1.0f}, {Op::SetChannelPitch, 5, 1.0f + 15 / 800.0f},
        {Op::HaltChannel, 5}, {Op::PlayOnChannel, 1, 0, reinterpret_cast<const void*>(1)},
        {Op::PlayOnChannel, 5, 0, reinterpret_cast<const void*>(2)}}},
      {"absent second sound leaves c + 4 halted", 0, 2, 1, 0, true, false, 2,
       {{Op::SetChannelPitch, 2, 1.0f}, {Op::SetChannelPitch, 6, 1.0f},
        {Op::HaltChannel, 6}, {Op::PlayOnChannel, 2, 0, reinterpret_cast<const void*>(1)}}},
      {"absent main sound leaves c untouched", 0, 2, 1, 0, false, true, 2,
       {{Op::SetChannelPitch, 2, 1.0f}, {Op::SetChannelPitch, 6, 1.0f},
        {Op::HaltChannel, 6}, {Op::PlayOnChannel, 6, 0, reinterpret_cast<const void*>(2)}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // No SetUp runs between cases, so channel state carries over; only the cleared trace keeps
    // each case's calls apart.
    recording::ClearTrace();
    // Arguments in order: main sound, semitone, channel, 1, second sound, pwm, retrigger, rate
    // offset, octave.
    TriggerVoice(k.withMain ? main_ : nullptr, k.semitone, k.channel, 1, k.withSecond ? second_ : nullptr, k.pwm,
                 k.retrigger, 0.0f, k.octave);
    std::vector<Expected> want = k.want;
    for (Expected& e : want) {
      if (e.object == reinterpret_cast<const void*>(1)) e.object = main_.get();
      if (e.object == reinterpret_cast<const void*>(2)) e.object = second_.get();
    }
    ExpectCalls(recording::Trace(), want);
  }
}

TEST_F(PlayerVoices, RateOffsetIsAddedToBothRates) {
  TriggerVoice(main_, 0, 1, 1, second_, 4, 0, 0.25f, 2);
  // Semitone 0 gives 1.0, plus 0.25 makes 1.25; the second adds 4 / 800 = 0.005. Retrigger 0 adds
  // no halt or play.
  ExpectCalls(recording::Trace(), {{Op::SetChannelPitch, 1, 1.25f}, {Op::SetChannelPitch, 5, 1.25f + 0.005f}});
}

TEST_F(PlayerVoices, MissingSoundsKeepWhatTheChannelsWerePlaying) {
  SoundRef old = std::make_shared<c_Sound>();
  PlayOnChannel(old, 1, 1);
  PlayOnChannel(old, 5, 1);
  // With both sounds null and retrigger 8, channel 1 keeps its old sound at the new rate, while
  // channel 5 is still halted and nothing replays it.
  TriggerVoice(nullptr, 12, 1, 1, nullptr, 0, 8, 0.0f, 2);
  EXPECT_TRUE(recording::Channel(1).playing);
  EXPECT_EQ(recording::Channel(1).sound, old.get());
  EXPECT_EQ(recording::Channel(1).rate, 2.0000012f);
  EXPECT_FALSE(recording::Channel(5).playing);
}

TEST_F(PlayerVoices, NoteOffKeepsRatesAndTwoTriggersRestartTwice) {
  TriggerVoice(main_, 12, 3, 1, second_, 0, 8, 0.0f, 0);
  TriggerVoice(main_, 12, 3, 1, second_, 0, 8, 0.0f, 0);
  EXPECT_EQ(recording::Channel(3).plays, 2);
  EXPECT_EQ(recording::Channel(7).plays, 2);
  // Semitone 104 at octave 0 is a note-off, so both channels stop and keep the rate of semitone 12
  // from the earlier triggers.
  TriggerVoice(main_, 104, 3, 1, second_, 0, 8, 0.0f, 0);
  EXPECT_FALSE(recording::Channel(3).playing);
  EXPECT_FALSE(recording::Channel(7).playing);
  EXPECT_EQ(recording::Channel(3).rate, 2.0000012f);
  EXPECT_EQ(recording::Channel(7).rate, 2.0000012f);
}

TEST_F(PlayerVoices, StopAllVoicesHaltsInItsOrderAndChangesNothingElse) {
  for (int32_t ch = 1; ch <= 8; ++ch) {
    PlayOnChannel(main_, ch, 1);
    SetChannelGain(ch, 0.5f);
    SetChannelPitch(ch, 1.5f);
  }
  recording::ClearTrace();
  StopAllVoices();
  std::vector<Expected> want;
  // Main channels halt first in order, then the second channels in swapped pairs.
  for (int32_t ch : {1, 2, 3, 4, 6, 5, 8, 7}) want.push_back({Op::HaltChannel, ch});
  ExpectCalls(recording::Trace(), want);
  for (int32_t ch = 1; ch <= 8; ++ch) {
    EXPECT_FALSE(recording::Channel(ch).playing);
    EXPECT_EQ(recording::Channel(ch).gain, 0.5f);
    EXPECT_EQ(recording::Channel(ch).rate, 1.5f);
  }
  // Channel 0 lies outside 1 to 8 and is never played.
  EXPECT_EQ(recording::Channel(0).plays, 0);
}

TEST_F(PlayerVoices, WaveformPairTable) {
  SoundRef keepMain = std::make_shared<c_Sound>();
  SoundRef keepSecond = std::make_shared<c_Sound>();
  struct Case {
    int32_t w;
    const SoundRef* main;
    const SoundRef* second;  // nullptr: no second voice; &keep*: unchanged
  };
  // W 1 to 3 pair a ramp with the saw, W 4 to 7 pick a single sound and clear the second; 0, 8, -1
  // and 65535 leave both as they were.
  const Case cases[] = {
      {0, &keepMain, &keepSecond},      {1, &rampBSound, &sawSound},   {2, &rampCSound, &sawSound},
      {3, &rampSound, &sawSound},       {4, &triangleSound, nullptr},  {5, &rampBSound, nullptr},
      {6, &fxSound, nullptr},           {7, &noiseSound, nullptr},     {8, &keepMain, &keepSecond},
      {-1, &keepMain, &keepSecond},     {65535, &keepMain, &keepSecond},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("W " + std::to_string(k.w));
    // ChooseVoicePair writes through the pointers, so both start from the keep sounds in every
    // case to show what it leaves alone.
    SoundRef m = keepMain;
    SoundRef s = keepSecond;
    ChooseVoicePair(k.w, &m, &s);
    EXPECT_EQ(m, *k.main);
    if (k.second == nullptr) {
      EXPECT_EQ(s, nullptr);
    } else {
      EXPECT_EQ(s, *k.second);
    }
  }
}

TEST_F(PlayerVoices, FourAfterOneReplacesMainAndDropsSecond) {
  SoundRef m, s;
  ChooseVoicePair(1, &m, &s);
  ChooseVoicePair(4, &m, &s);
  EXPECT_EQ(m, triangleSound);
  EXPECT_EQ(s, nullptr);
  // W 0 keeps whatever the previous choice left, including the cleared second voice.
  ChooseVoicePair(0, &m, &s);
  EXPECT_EQ(m, triangleSound);
  EXPECT_EQ(s, nullptr);
}

}  // namespace
}  // namespace player_test

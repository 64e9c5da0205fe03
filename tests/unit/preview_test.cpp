// The note preview: what a typed key starts, and the gains and rates that the editor sets
// on all eight mixer channels on every update.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "core/Assets.h"
#include "core/SongDocument.h"
#include "editor/EditorState.h"
#include "editor/PreviewState.h"
#include "platform/Input.h"
#include "platform/recording/Recording.h"
#include "player/Transport.h"
#include "player/Voices.h"
#include "tests/support/AppHarness.h"

namespace {

using recording::Call;
using recording::Op;

void EnsureSounds() {
  for (SoundRef* sound : {&rampSound, &rampBSound, &rampCSound, &sawSound, &fxSound, &triangleSound, &noiseSound}) {
    if (!*sound) *sound = std::make_shared<c_Sound>();
  }
}

struct Expected {
  Op op;
  int32_t channel;
  float value = 0;               // rate or gain
  const void* object = nullptr;  // sound played
};

void ExpectTrace(const std::vector<Expected>& expected) {
  const std::vector<Call>& trace = recording::Trace();
  ASSERT_EQ(trace.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "call " << i);
    EXPECT_EQ(trace[i].op, expected[i].op);
    EXPECT_EQ(trace[i].channel, expected[i].channel);
    if (expected[i].op == Op::SetChannelGain || expected[i].op == Op::SetChannelPitch) {
      // Ten steps of 0.1 in single precision drift by a few units in the last place.
      EXPECT_NEAR(trace[i].a, expected[i].value, 1e-6f);
    }
    if (expected[i].op == Op::PlayOnChannel) {
      EXPECT_EQ(trace[i].object, expected[i].object);
      EXPECT_EQ(trace[i].flags, 1);
    }
  }
}

// The modulation's sixteen calls: eight gains in channel order, then the main rate on
// 1 to 4 and the second rate on 5 to 8, interleaved.
std::vector<Expected> Modulation(float gain, float mainRate, float secondRate) {
  std::vector<Expected> calls;
  for (int32_t c = 1; c <= 8; ++c) calls.push_back({Op::SetChannelGain, c, gain});
  for (int32_t c = 1; c <= 4; ++c) {
    calls.push_back({Op::SetChannelPitch, c, mainRate});
    calls.push_back({Op::SetChannelPitch, c + 4, secondRate});
  }
  return calls;
}

// The last value an update gave one mixer channel.
float LastValue(Op op, int32_t channel) {
  float value = std::nanf("");
  for (const Call& call : recording::Trace()) {
    if (call.op == op && call.channel == channel) value = call.a;
  }
  return value;
}

void SetInstrument(int32_t slot, int32_t value) { instrumentTable[currentInstrument * InstrumentSlots + slot] = value; }

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness::StartApp();
    EnsureSounds();
    harness::Update();  // the spinners bring instrument 1 to WAV 1 and ENV 1
    SetInstrument(ParamPwm, 8);
  }
  static void TypeOne(int32_t code) {
    recording::ClearTrace();
    harness::Type(code);
    harness::Update();
  }
  static void Next() {
    recording::ClearTrace();
    harness::Update();
  }
};

TEST_F(PreviewTest, TypedKeyStartsItsChannelPairAndShapesAllEight) {
  const float second = 1.0f + 8.0f / 800.0f;
  for (int32_t c = 1; c <= 4; ++c) {
    SCOPED_TRACE(testing::Message() << "channel " << c);
    cursorColumn = 2 * c - 1;
    TypeOne(u'y');
    std::vector<Expected> expected = {
        {Op::SetChannelPitch, c, 1.0f},
        {Op::SetChannelPitch, c + 4, second},
        {Op::HaltChannel, c + 4},
        {Op::PlayOnChannel, c, 0, rampBSound.get()},
        {Op::PlayOnChannel, c + 4, 0, sawSound.get()},
    };
    for (const Expected& call : Modulation(0.9f, 1.0f, second)) expected.push_back(call);
    ExpectTrace(expected);

    // The envelope falls by 0.1 an update and is silent from the tenth on.
    for (int32_t update = 2; update <= 12; ++update) {
      SCOPED_TRACE(testing::Message() << "update " << update);
      Next();
      ExpectTrace(Modulation(update < 10 ? 1.0f - 0.1f * static_cast<float>(update) : 0.0f, 1.0f, second));
      if (update >= 10) {
        EXPECT_EQ(LastValue(Op::SetChannelGain, 8), 0.0f);
      }
    }
  }
}

TEST_F(PreviewTest, NoteOffHaltsThePairAndPitchesFromItsNumber) {
  cursorColumn = 5;
  TypeOne(u'y');
  TypeOne(u'<');
  const float rate = static_cast<float>(std::pow(SemitoneRatio, 128.0));
  std::vector<Expected> expected = {{Op::HaltChannel, 3}, {Op::HaltChannel, 7}};
  for (const Expected& call : Modulation(0.9f, rate, rate + 0.01f)) expected.push_back(call);
  ExpectTrace(expected);
  EXPECT_EQ(lastNoteKey, Text(u"<"));
}

TEST_F(PreviewTest, MarksRestartTheEnvelopeInStandbyOnly) {
  for (const int32_t mark : {u'.', u'+', u'#', u'-'}) {
    SCOPED_TRACE(testing::Message() << "mark " << mark);
    if (playState != Standby) {
      harness::Press(KEY_SPACE);
      harness::Update();
    }
    cursorColumn = 1;
    TypeOne(u'q');  // octave 2, note 12: rate 2
    harness::Updates(12);
    TypeOne(mark);
    // Nothing new starts; the sample still looping is heard again at lastNoteKey's pitch.
    ExpectTrace(Modulation(0.9f, 2.0000012f, 2.0000012f + 0.01f));
    EXPECT_EQ(lastNoteKey, Text(u"q"));

    harness::Press(KEY_SPACE);
    harness::Update();
    ASSERT_EQ(playState, Editing);
    harness::Updates(12);
    TypeOne(mark);
    ExpectTrace(Modulation(0.0f, 2.0000012f, 2.0000012f + 0.01f));
  }
}

TEST_F(PreviewTest, ModulationCyclesCountedFromTheRestart) {
  struct Case {
    const char* name;
    int32_t e2p, sweepAmount, env, spd, arp1, arp2;
    std::vector<float> offsets;  // semitones of the main rate, update by update
    std::vector<int32_t> detune;  // sign of the second voices' detune
    std::vector<float> drop;      // E2P x decay taken off both rates
  };
  const std::vector<Case> cases = {
      {"plain", 0, 0, 1, 0, 0, 0, {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"arpeggio SPD 2", 0, 15, 1, 2, 4, 7, {0, 0, 4, 4, 7, 7, 0, 0}, {1, 1, 1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0, 0, 0}},
      {"arpeggio SPD 0", 0, 15, 1, 0, 4, 12, {12, 12, 12}, {1, 1, 1}, {0, 0, 0}},
      {"AMT 0", 0, 0, 1, 1, 12, 12, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}},
      {"AMT 7", 0, 7, 1, 1, 12, 0, {0, 5.6f, 0, 0}, {1, 1, 1, 1}, {0, 0, 0, 0}},
      {"sweep SWP 2", 0, 2 * 16, 1, 0, 0, 0, {0, 0, 0, 0, 0, 0}, {1, 1, -1, -1, 1, 1}, {0, 0, 0, 0, 0, 0}},
      {"sweep SWP 1", 0, 1 * 16, 1, 0, 0, 0, {0, 0, 0, 0}, {1, -1, -1, -1}, {0, 0, 0, 0}},
      {"E2P 15", 15, 0, 1, 0, 0, 0, {0, 0, 0}, {1, 1, 1}, {1.5f, 3.0f, 4.5f}},
      {"E2P 2 ENV 4", 2, 0, 4, 0, 0, 0, {0, 0, 0}, {1, 1, 1}, {0.05f, 0.1f, 0.15f}},
  };
  cursorColumn = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInstrument(ParamE2p, c.e2p);
    SetInstrument(ParamSweepAmount, c.sweepAmount);
    SetInstrument(ParamEnv, c.env);
    SetInstrument(ParamArpSpeed, c.spd);
    SetInstrument(ParamArp1, c.arp1);
    SetInstrument(ParamArp2, c.arp2);
    previewSweepDirection = 1;  // as a plain note leaves it
    TypeOne(u'y');
    for (size_t u = 0; u < c.offsets.size(); ++u) {
      SCOPED_TRACE(testing::Message() << "update " << u + 1);
      if (u > 0) Next();
      const float base = static_cast<float>(std::pow(SemitoneRatio, static_cast<double>(c.offsets[u])));
      EXPECT_NEAR(LastValue(Op::SetChannelPitch, 1), base - c.drop[u], 2e-6f);
      EXPECT_NEAR(LastValue(Op::SetChannelPitch, 5), base + 0.01f * static_cast<float>(c.detune[u]) - c.drop[u], 2e-6f);
    }
  }
}

TEST_F(PreviewTest, ADisabledChannelIsPreviewedAtFullGain) {
  harness::Press(KEY_F5);
  harness::Update();
  ASSERT_EQ(channelEnable[1], 0.0f);
  cursorColumn = 1;
  TypeOne(u'y');
  EXPECT_FLOAT_EQ(LastValue(Op::SetChannelGain, 1), 0.9f);
}

TEST_F(PreviewTest, CharacterThatIsNoKeySoundsAsNoteZero) {
  currentOctave = 3;
  cursorColumn = 1;
  TypeOne(u'a');
  EXPECT_EQ(lastNoteKey, Text(u"a"));
  EXPECT_FLOAT_EQ(LastValue(Op::SetChannelPitch, 1), 2.0000012f);
  EXPECT_EQ(recording::Channel(1).plays, 1);
}

TEST_F(PreviewTest, AnotherCurrentInstrumentShapesTheNextUpdate) {
  cursorColumn = 1;
  TypeOne(u'y');
  currentInstrument = 2;
  SetInstrument(ParamWav, 4);
  SetInstrument(ParamPwm, 4);
  SetInstrument(ParamEnv, 2);
  // The sounds already looping stay; the envelope goes on with the new step.
  Next();
  ExpectTrace(Modulation(0.85f, 1.0f, 1.0f + 4.0f / 800.0f));
  EXPECT_EQ(previewVoice, triangleSound);
  EXPECT_FALSE(previewSecondVoice);
  // The next key starts the new instrument's sound, alone on its channel.
  TypeOne(u'y');
  EXPECT_EQ(recording::Channel(1).sound, triangleSound.get());
  EXPECT_FALSE(recording::Channel(5).playing);
}

TEST_F(PreviewTest, CountersStopAtTheLargestValue) {
  SetInstrument(ParamArpSpeed, 0);
  SetInstrument(ParamSweepAmount, 0);
  previewArpCounter = std::numeric_limits<int32_t>::max();
  previewSweepCounter = std::numeric_limits<int32_t>::max();
  harness::Updates(2);
  EXPECT_EQ(previewArpCounter, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(previewSweepCounter, std::numeric_limits<int32_t>::max());
  EXPECT_EQ(previewSweepDirection, 1);
}

TEST(PreviewStartTest, FirstUpdateOfANewSongIsSilent) {
  harness::StartApp();
  EnsureSounds();
  recording::ClearTrace();
  harness::Type(u'y');  // even a typed key: waveform 0 picks no sounds
  harness::Update();
  for (int32_t c = 1; c <= 8; ++c) EXPECT_EQ(LastValue(Op::SetChannelGain, c), 0.0f) << c;
  for (const Call& call : recording::Trace()) EXPECT_NE(call.op, Op::PlayOnChannel);
  EXPECT_EQ(previewEnvelopeDecay, 1.0f);
  EXPECT_FALSE(previewVoice);
  // The next update has instrument 1 at WAV 1 and ENV 1.
  recording::ClearTrace();
  harness::Type(u'y');
  harness::Update();
  EXPECT_EQ(previewVoice, rampBSound);
  EXPECT_FLOAT_EQ(LastValue(Op::SetChannelGain, 1), 0.9f);
}

}  // namespace

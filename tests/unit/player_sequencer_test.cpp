// The row side of PlayerTick: when rows come, what a row does to the voices and the
// voice state, and how the song position moves on.
#include <cmath>
#include <string>
#include <vector>

#include "core/CellCodec.h"
#include "tests/unit/player_fixture.h"

namespace player_test {
namespace {

constexpr int32_t kRow = 1;  // instrument digit used by most cases

class PlayerSequencer : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    SetInstrument(kRow, Instrument{1, 0, 0, 0, 10});
  }
};

std::vector<Op> OpsOf(const std::vector<Call>& calls) {
  std::vector<Op> ops;
  for (const Call& c : calls) ops.push_back(c.op);
  return ops;
}

TEST_F(PlayerSequencer, FirstRowComesOnTheTickAfterSpeedTicks) {
  struct Case {
    int32_t speed;
    int32_t ticks;
    std::vector<int32_t> rowTicks;  // 1-based calls of PlayerTick after play started
  };
  const Case cases[] = {
      {4, 13, {5, 9, 13}},
      {1, 4, {2, 3, 4}},
      {2, 8, {3, 5, 7}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE("speed " + std::to_string(k.speed));
    SetUp();
    for (int32_t row = 0; row < RowsPerPattern; ++row) SetCell(1, row, u'q', u'8', u'1', u'2');
    StartPlay(k.speed);
    std::vector<int32_t> rowTicks;
    for (int32_t t = 1; t <= k.ticks; ++t) {
      const TickCalls calls = Tick();
      ASSERT_GE(calls.calls.size(), 16u);
      if (!calls.RowCalls().empty()) rowTicks.push_back(t);
    }
    EXPECT_EQ(rowTicks, k.rowTicks);
  }
}

TEST_F(PlayerSequencer, RowRestartsTheVoicesThenTheModulationSetsThem) {
  SetInstrument(kRow, Instrument{1, 5, 0, 0, 10});
  SetCell(1, 0, u'q', u'8', u'1', u'2');
  StartPlay(1);
  Tick();
  const TickCalls t = Tick();
  EXPECT_EQ(OpsOf(t.RowCalls()), (std::vector<Op>{Op::SetChannelPitch, Op::SetChannelPitch, Op::HaltChannel,
                                                  Op::PlayOnChannel, Op::PlayOnChannel}));
  EXPECT_EQ(t.RowCalls()[3].object, rampBSound.get());
  EXPECT_EQ(t.RowCalls()[4].object, sawSound.get());
  EXPECT_EQ(t.RowCalls()[4].channel, 5);
  EXPECT_EQ(t.RowCalls()[1].a, 2.0000012f + 5 / 800.0f);  // detuned by the row's own instrument
  // q in octave 2 is semitone 12; the modulation uses the octave just latched.
  EXPECT_EQ(t.Rate(1), 2.0000012f);
  EXPECT_NEAR(t.Gain(1), 0.99f, 1e-6);
  EXPECT_NEAR(t.Gain(5), 0.99f, 1e-6);
  EXPECT_EQ(tickCounter, 1);
}

TEST_F(PlayerSequencer, SongPositionsRunToTheLengthAndWrap) {
  struct Case {
    const char* name;
    int32_t lengthPositions;
    int32_t start;
    std::vector<int32_t> positions;  // the position after each advance
  };
  const Case cases[] = {
      {"length 1 stays at 0", 1, 0, {0, 0, 0}},
      {"length 3 from 0", 3, 0, {1, 2, 0, 1, 2}},
      {"past the length, the end of the order list wraps to 0", 1, 255, {0, 0}},
      {"past the length, onwards to 255 first", 3, 254, {255, 0, 1, 2, 0}},
      {"length 0 from a file wraps only at the end", 0, 254, {255, 0, 1, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    songLengthRows = k.lengthPositions * RowsPerPattern;
    StartPlay(1);
    songPosition = k.start;
    patternBaseRow = orderList[songPosition] * RowsPerPattern;
    std::vector<int32_t> positions;
    // Bounded, so that a position that never comes fails rather than hangs.
    for (int32_t row = 0; row < 64 * RowsPerPattern && positions.size() < k.positions.size(); ++row) {
      TickToRow();
      ASSERT_GE(songPosition, 0);
      ASSERT_LE(songPosition, 255);
      if (rowInPattern == 0) positions.push_back(songPosition);
    }
    EXPECT_EQ(positions, k.positions);
  }
}

TEST_F(PlayerSequencer, PatternEndEndsThePatternAndAdvancesOnce) {
  struct Case {
    const char* name;
    std::vector<int32_t> channels;  // channels holding "-"
    int32_t row;
  };
  const Case cases[] = {
      {"channel 1", {1}, 5},          {"channel 2", {2}, 5},         {"channel 3", {3}, 5},
      {"channel 4", {4}, 5},          {"channel 1 on row 31", {1}, 31}, {"channels 2 and 3", {2, 3}, 5},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    songLengthRows = 3 * RowsPerPattern;
    orderList[1] = 7;
    for (int32_t c : k.channels) SetCell(c, k.row, u'-');
    SetCell(4, 7 * RowsPerPattern, u'e', u'8', u'1', u'1');  // row 0 of the next position
    StartPlay(1);
    rowInPattern = k.row;
    TickToRow();
    EXPECT_EQ(songPosition, 1);
    EXPECT_EQ(rowInPattern, 0);
    EXPECT_EQ(lastRowNote[k.channels[0]], static_cast<float>(NotePatternEnd));
    TickToRow();
    EXPECT_EQ(soundingNote[4], 16.0f);
    EXPECT_EQ(rowInPattern, 1);
  }
}

TEST_F(PlayerSequencer, VolumeBesideAnEmptyNoteOnlyChangesTheVolume) {
  struct Case {
    float enable;
    float volume;
    float gain;
  };
  // ENV 10 decays 0.01 a tick: four ticks of the first note, then the volume row's own.
  const Case cases[] = {{1.0f, 0.5f, 0.45f}, {0.0f, 0.0f, 0.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE("enable " + std::to_string(k.enable));
    SetUp();
    SetCell(1, 0, u'q', u'8', u'1', u'2');
    SetCell(1, 1, u'.', u'4');
    StartPlay(4);
    TickToRow();
    Ticks(3);
    channelEnable[1] = k.enable;
    const TickCalls t = TickToRow();
    EXPECT_TRUE(t.RowCalls().empty());
    EXPECT_EQ(channelVolume[1], k.volume);
    EXPECT_NEAR(envelopeDecay[1], k.enable == 0.0f ? 0.0f : 0.05f, 1e-6);
    EXPECT_NEAR(t.Gain(1), k.gain, 1e-6);
    EXPECT_NEAR(t.Gain(5), k.gain, 1e-6);
    EXPECT_EQ(recording::Channel(1).plays, 1);
  }
}

TEST_F(PlayerSequencer, RealNoteWithVolumeZeroRepitchesWithoutRestart) {
  SetCell(1, 0, u'q', u'8', u'1', u'2');
  SetCell(1, 1, u'w', u'0', u'0', u'2');
  SetCell(1, 2, u'<', u'0', u'0', u'2');
  SetCell(1, 3, u'w', u'0', u'0', u'2');
  StartPlay(4);
  TickToRow();
  Ticks(3);
  TickCalls t = TickToRow();
  EXPECT_EQ(OpsOf(t.RowCalls()), (std::vector<Op>{Op::SetChannelPitch, Op::SetChannelPitch}));
  EXPECT_EQ(soundingNote[1], 14.0f);
  EXPECT_NEAR(envelopeDecay[1], 0.01f, 1e-7);  // restarted, then one step
  EXPECT_EQ(recording::Channel(1).plays, 1);
  EXPECT_TRUE(recording::Channel(1).playing);

  t = TickToRow();
  EXPECT_EQ(OpsOf(t.RowCalls()), (std::vector<Op>{Op::HaltChannel, Op::HaltChannel}));
  t = TickToRow();
  EXPECT_EQ(OpsOf(t.RowCalls()), (std::vector<Op>{Op::SetChannelPitch, Op::SetChannelPitch}));
  EXPECT_FALSE(recording::Channel(1).playing);
  EXPECT_FALSE(recording::Channel(5).playing);
}

TEST_F(PlayerSequencer, RealNoteRestartsArpeggioAndSweepMidCycle) {
  // SPD 2 and SWP 2; the second note comes on the fourth tick of the first, when the
  // arpeggio stands at ARP1 and the sweep has turned downwards.
  SetInstrument(kRow, Instrument{1, 8, 0, 0x2F, 255, 2, 4, 7});
  SetCell(1, 0, u'y', u'8', u'1', u'2');
  SetCell(1, 1, u'y', u'8', u'0', u'2');
  StartPlay(3);
  TickToRow();
  Ticks(2);
  ASSERT_EQ(arpOffset[1], 4.0f);
  ASSERT_EQ(sweepDirection[1], -1);
  const float detune = 8 / 800.0f;
  const float offsets[] = {0.0f, 0.0f, 4.0f};
  const int32_t directions[] = {1, 1, -1};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE("tick " + std::to_string(i + 1) + " of the second note");
    const TickCalls t = Tick();
    if (i == 0) {
      // The row's own rates carry no arpeggio offset.
      ASSERT_EQ(t.RowCalls().size(), 5u);
      EXPECT_EQ(t.RowCalls()[0].a, 1.0f);
      EXPECT_EQ(t.RowCalls()[1].a, 1.0f + detune);
    }
    EXPECT_EQ(arpOffset[1], offsets[i]);
    EXPECT_EQ(sweepDirection[1], directions[i]);
    EXPECT_EQ(t.Rate(5), detune * static_cast<float>(directions[i]) + t.Rate(1));
  }
}

TEST_F(PlayerSequencer, NoteOffStopsThePairAndStillLatches) {
  SetInstrument(3, Instrument{4, 9, 0, 0, 10});
  SetCell(2, 0, u'q', u'8', u'1', u'1');
  SetCell(2, 1, u'<', u'0', u'3', u'2');
  StartPlay(1);
  TickToRow();
  ASSERT_TRUE(recording::Channel(2).playing);
  const TickCalls t = TickToRow();
  ASSERT_EQ(t.RowCalls().size(), 2u);
  EXPECT_EQ(t.RowCalls()[0].op, Op::HaltChannel);
  EXPECT_EQ(t.RowCalls()[0].channel, 2);
  EXPECT_EQ(t.RowCalls()[1].op, Op::HaltChannel);
  EXPECT_EQ(t.RowCalls()[1].channel, 6);
  EXPECT_FALSE(recording::Channel(2).playing);
  EXPECT_FALSE(recording::Channel(6).playing);
  EXPECT_EQ(latchedInstrument[2], 3);
  EXPECT_EQ(latchedOctave[2], 2);
  EXPECT_EQ(channelPwm[2], 9.0f);
  EXPECT_EQ(mainVoice[2], triangleSound);
  EXPECT_EQ(secondVoice[2], nullptr);
  EXPECT_EQ(soundingNote[2], 12.0f);  // a note-off is no real note
}

TEST_F(PlayerSequencer, DisabledChannelRestartsSilentlyUntilItsNextVolume) {
  SetCell(1, 0, u'q', u'8', u'1', u'2');
  SetCell(1, 1, u'+');
  SetCell(1, 2, u'.');
  SetCell(1, 3, u'.', u'8');
  channelEnable[1] = 0.0f;
  StartPlay(1);
  Tick();
  TickCalls t = Tick();
  EXPECT_EQ(recording::Channel(1).plays, 1);  // the samples restart all the same
  EXPECT_EQ(t.Gain(1), 0.0f);
  EXPECT_EQ(t.Gain(5), 0.0f);
  t = Tick();
  EXPECT_EQ(slideOffset[1], 0.0f);
  EXPECT_EQ(t.Rate(1), 2.0000012f);
  channelEnable[1] = 1.0f;
  t = Tick();
  EXPECT_EQ(t.Gain(1), 0.0f);
  t = Tick();
  EXPECT_GT(t.Gain(1), 0.9f);
  EXPECT_EQ(channelVolume[1], 1.0f);
}

TEST_F(PlayerSequencer, RowSemitoneFromNoteAndOctave) {
  struct Case {
    char16_t note, octave;
    float rate;  // the rate TriggerVoice gives mixer channel c; 0 for no trigger
  };
  const Case cases[] = {
      {u'y', u'0', 0.2499997f}, {u'p', u'3', 10.079387f}, {u'q', u'1', 1.0f},
      {u'A', u'2', 1.0f},  // no key: note number 0
      {u'p', u'9', 0.0f},  // semitone 112: beyond the playable range
      {u'y', u'x', 0.2499997f},  // no digit: octave 0
      {u'y', u'A', 0.2499997f},  // a hex letter is no decimal digit either
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string("note ") + static_cast<char>(k.note) + " octave " + static_cast<char>(k.octave));
    SetUp();
    SetCell(3, 0, k.note, u'8', u'1', k.octave);
    StartPlay(1);
    Tick();
    const TickCalls t = Tick();
    if (k.rate == 0.0f) {
      EXPECT_TRUE(t.RowCalls().empty());
    } else {
      ASSERT_FALSE(t.RowCalls().empty());
      EXPECT_EQ(t.RowCalls()[0].channel, 3);
      EXPECT_FLOAT_EQ(t.RowCalls()[0].a, k.rate);
    }
  }
}

TEST_F(PlayerSequencer, InstrumentDigitZeroKeepsLatchesPairAndPwm) {
  SetInstrument(2, Instrument{2, 6, 0, 0, 10});
  SetCell(1, 0, u'y', u'8', u'2', u'2');
  SetCell(1, 1, u'y', u'8', u'0', u'3');
  StartPlay(1);
  Tick();
  Tick();
  const TickCalls t = Tick();
  EXPECT_EQ(t.RowCalls()[0].a, 2.0000012f);  // TriggerVoice uses the row's octave
  EXPECT_EQ(t.Rate(1), 1.0f);                 // the modulation the latched one
  EXPECT_EQ(latchedOctave[1], 2);
  EXPECT_EQ(latchedInstrument[1], 2);
  EXPECT_EQ(channelPwm[1], 6.0f);
  EXPECT_EQ(mainVoice[1], rampCSound);
  EXPECT_EQ(secondVoice[1], sawSound);
}

TEST_F(PlayerSequencer, OddLoadedSongPlaysWithinItsArrays) {
  // Short columns and an order list naming patterns far past them, as a cut-short file
  // can leave; instrument 15 with every slot at the largest file value.
  for (int32_t c = 1; c <= kChannelCount; ++c) {
    noteColumn[c] = Text(u"pFp-");
    volumeColumn[c] = Text(u"F0");
    instrumentColumn[c] = Text(u"Fz");
    octaveColumn[c] = Text(u"9");
  }
  for (int32_t k = 0; k < InstrumentSlots; ++k) instrumentTable[15 * InstrumentSlots + k] = 65535;
  orderList[1] = 65535;
  songLengthRows = 0;
  songSpeed = 1;
  StartPlay(1);
  Tick();
  TickCalls t = Tick();
  EXPECT_TRUE(t.RowCalls().empty());  // p in octave 9 is semitone 112
  EXPECT_EQ(latchedInstrument[1], 15);
  EXPECT_EQ(latchedOctave[1], 9);
  EXPECT_EQ(channelPwm[1], 65535.0f);
  Ticks(2);  // rows 1 and 2; row 3 ends the pattern
  Tick();
  ASSERT_EQ(songPosition, 1);
  // Pattern 65535 lies past the end of the columns: its cells read as empty cells,
  // note number 0 with volume, instrument and octave 0.
  t = Tick();
  EXPECT_EQ(lastRowNote[1], 0.0f);
  EXPECT_EQ(soundingNote[1], 0.0f);
  EXPECT_EQ(latchedOctave[1], 9);
  for (int32_t i = 0; i < 600; ++i) {
    t = Tick();
    ASSERT_EQ(t.calls.size() - t.RowCalls().size(), 16u);
    ASSERT_GE(songPosition, 0);
    ASSERT_LE(songPosition, 255);
  }
}

}  // namespace
}  // namespace player_test

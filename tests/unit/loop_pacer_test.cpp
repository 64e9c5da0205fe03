#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LoopPacer.h"

namespace {

// The main loop's own pass on a fake clock. Every device call is logged: 'F' frame,
// 'S' swap, 'Z' sleep, 'P' poll, 'U' update.
struct FakeLoop {
  LoopPacer pacer;
  double now = 100.0;
  std::string calls;
  std::vector<int32_t> sleeps;  // milliseconds asked for, one per pass
  double updateCost = 0;        // seconds each update takes
  double frameCost = 0;
  double swapCost = 0;  // the wait for the display

  void Pass() {
    const LoopDevices devices{
        [this] {
          calls += 'F';
          now += frameCost;
        },
        [this] {
          calls += 'S';
          now += swapCost;
        },
        [this] { return now; },
        [this](int32_t ms) {
          calls += 'Z';
          sleeps.push_back(ms);
          now += ms / 1000.0;
        },
        [this] { calls += 'P'; },
        [this] {
          calls += 'U';
          now += updateCost;
        },
    };
    RunLoopPass(pacer, devices);
  }
  // The frames and updates alone, in their order.
  std::string FramesAndUpdates() const {
    std::string fu;
    for (char c : calls) {
      if (c == 'F' || c == 'U') fu += c;
    }
    return fu;
  }
  void Clear() {
    calls.clear();
    sleeps.clear();
  }
};

TEST(LoopPacer, FirstFrameComesBeforeTheFirstUpdateAndEachPassHasOneOfEach) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(51);
  for (int i = 0; i < 3; ++i) loop.Pass();
  EXPECT_EQ(loop.FramesAndUpdates(), "FUFUFU");
}

// The frame is shown before the sleep, so the sleep is measured after the swap; events
// are processed after the sleep, so what was typed meanwhile reaches the update.
TEST(LoopPacer, APassDrawsSwapsSleepsPollsThenUpdates) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(4);
  loop.Pass();
  loop.frameCost = 0.0625;
  loop.swapCost = 0.0625;
  loop.Pass();
  EXPECT_EQ(loop.calls, "FSZPUFSZPU");
  EXPECT_EQ(loop.sleeps, (std::vector<int32_t>{0, 125}));
}

// At 4 per second a period is exactly 0.25 s, so an update time can equal now.
TEST(LoopPacer, EveryUpdateDueByNowRunsInOnePassUpToFour) {
  struct Case {
    double late;  // seconds between the two passes' clocks
    const char* seen;
    bool keepsTheUpdateTime;
  };
  const Case cases[] = {
      {0.25, "FU", true},
      {0.5, "FUU", true},      // the second is due exactly now
      {1.0, "FUUUU", true},    // four due: the fourth catches up
      {1.25, "FUUUU", false},  // five due: the backlog is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.late);
    FakeLoop loop;
    loop.pacer.SetUpdatesPerSecond(4);
    loop.Pass();
    loop.Clear();
    loop.now += c.late;
    loop.Pass();
    EXPECT_EQ(loop.FramesAndUpdates(), c.seen);
    EXPECT_EQ(loop.pacer.HasNextUpdateTime(), c.keepsTheUpdateTime);
  }
}

TEST(LoopPacer, SleepIsWholeMillisecondsRoundedDown) {
  LoopPacer pacer;
  pacer.SetUpdatesPerSecond(51);
  double now = 0;
  pacer.RunUpdates([&] { return now; }, [] {});
  // The next update is due at 1/51 s = 19.6 ms.
  EXPECT_EQ(pacer.SleepMillis(0.0), 19);
  EXPECT_EQ(pacer.SleepMillis(0.0195), 0);
  EXPECT_EQ(pacer.SleepMillis(1.0), 0);
}

TEST(LoopPacer, CatchesUpAtMostFourUpdatesThenDropsTheBacklog) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(51);
  loop.Pass();
  loop.Clear();
  loop.now += 0.5;  // the program stood still (a dialog), 25 updates behind
  loop.Pass();
  EXPECT_EQ(loop.FramesAndUpdates(), "FUUUU");
  EXPECT_FALSE(loop.pacer.HasNextUpdateTime());
  // With the backlog dropped the next pass starts afresh at once.
  loop.Clear();
  loop.Pass();
  EXPECT_EQ(loop.FramesAndUpdates(), "FU");
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
}

TEST(LoopPacer, SlowUpdatesCatchUpWhenTheyCan) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(51);
  loop.Pass();
  loop.Clear();
  loop.now += 2.5 / 51;  // two and a half periods late
  loop.Pass();
  EXPECT_EQ(loop.FramesAndUpdates(), "FUU");
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
}

TEST(LoopPacer, NoUpdatesUntilARateIsSetAndSettingItClearsTheUpdateTime) {
  FakeLoop loop;
  loop.Pass();
  EXPECT_EQ(loop.FramesAndUpdates(), "F");
  loop.pacer.SetUpdatesPerSecond(51);
  loop.Pass();
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
  loop.pacer.SetUpdatesPerSecond(51);
  EXPECT_FALSE(loop.pacer.HasNextUpdateTime());
  // The next update follows the next frame at once, though one was due 19 ms later.
  loop.Clear();
  loop.Pass();
  EXPECT_EQ(loop.sleeps, std::vector<int32_t>{0});
  EXPECT_EQ(loop.FramesAndUpdates(), "FU");
}

}  // namespace

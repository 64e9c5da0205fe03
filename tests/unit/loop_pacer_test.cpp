#include <gtest/gtest.h>

#include <vector>

#include "platform/LoopPacer.h"

namespace {

// A loop pass as the window backend runs it, on a fake clock: frame, sleep until the
// update time, updates.
struct FakeLoop {
  LoopPacer pacer;
  double now = 100.0;
  std::vector<char> events;  // 'F' frame, 'U' update
  double updateCost = 0;     // seconds each update takes
  double frameCost = 0;

  void Pass() {
    events.push_back('F');
    now += frameCost;
    now += pacer.SleepMillis(now) / 1000.0;
    pacer.RunUpdates([this] { return now; },
                     [this] {
                       events.push_back('U');
                       now += updateCost;
                     });
  }
};

TEST(LoopPacer, FirstFrameComesBeforeTheFirstUpdateAndEachPassHasOneOfEach) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(51);
  for (int i = 0; i < 3; ++i) loop.Pass();
  EXPECT_EQ(std::string(loop.events.begin(), loop.events.end()), "FUFUFU");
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
  loop.events.clear();
  loop.now += 0.5;  // the program stood still (a dialog), 25 updates behind
  loop.Pass();
  EXPECT_EQ(std::string(loop.events.begin(), loop.events.end()), "FUUUU");
  EXPECT_FALSE(loop.pacer.HasNextUpdateTime());
  // With the backlog dropped the next pass starts afresh at once.
  loop.events.clear();
  loop.Pass();
  EXPECT_EQ(std::string(loop.events.begin(), loop.events.end()), "FU");
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
}

TEST(LoopPacer, SlowUpdatesCatchUpWhenTheyCan) {
  FakeLoop loop;
  loop.pacer.SetUpdatesPerSecond(51);
  loop.Pass();
  loop.events.clear();
  loop.now += 2.5 / 51;  // two and a half periods late
  loop.Pass();
  EXPECT_EQ(std::string(loop.events.begin(), loop.events.end()), "FUU");
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
}

TEST(LoopPacer, NoUpdatesUntilARateIsSetAndSettingItClearsTheUpdateTime) {
  FakeLoop loop;
  loop.Pass();
  EXPECT_EQ(std::string(loop.events.begin(), loop.events.end()), "F");
  loop.pacer.SetUpdatesPerSecond(51);
  loop.Pass();
  EXPECT_TRUE(loop.pacer.HasNextUpdateTime());
  loop.pacer.SetUpdatesPerSecond(51);
  EXPECT_FALSE(loop.pacer.HasNextUpdateTime());
}

}  // namespace

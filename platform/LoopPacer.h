// Pacing of the main loop, as a small function of a clock so that a test can drive it.
//
// Each pass of the loop: draw a frame, swap, sleep until the update time (whole
// milliseconds, rounded down), poll events, then run updates. If no update time is set it
// is set to now; an update runs and the time advances by one period; further updates
// follow at once while the update time is not later than now, at most four in one pass;
// if the fourth leaves it still behind, the update time is cleared and the backlog dropped.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>

class LoopPacer {
 public:
  static constexpr int32_t kMaxUpdatesPerPass = 4;

  void SetUpdatesPerSecond(int32_t rate) {
    rate_ = rate;
    period_ = rate > 0 ? 1.0 / rate : 0.0;
    hasNext_ = false;
  }
  int32_t UpdatesPerSecond() const { return rate_; }

  // Whole milliseconds to sleep before the pass's updates (0 when none is due later).
  int32_t SleepMillis(double now) const {
    if (!hasNext_ || period_ <= 0 || next_ <= now) return 0;
    return static_cast<int32_t>(std::floor((next_ - now) * 1000.0));
  }

  // Runs the updates of one pass; `now` reads the clock. Returns how many ran.
  int32_t RunUpdates(const std::function<double()>& now, const std::function<void()>& update) {
    if (period_ <= 0) return 0;
    if (!hasNext_) {
      next_ = now();
      hasNext_ = true;
    }
    int32_t ran = 0;
    for (;;) {
      update();
      ++ran;
      next_ += period_;
      if (next_ > now()) break;
      if (ran == kMaxUpdatesPerPass) {
        hasNext_ = false;
        break;
      }
    }
    return ran;
  }

  bool HasNextUpdateTime() const { return hasNext_; }
  double NextUpdateTime() const { return next_; }

 private:
  int32_t rate_ = 0;
  double period_ = 0;
  bool hasNext_ = false;
  double next_ = 0;
};

LoopPacer& TheLoopPacer();

// The device calls that one pass of the main loop makes; the window backend passes the
// real ones, a test a fake clock.
struct LoopDevices {
  std::function<void()> frame;         // draws one frame
  std::function<void()> swap;          // shows it, waiting for the display
  std::function<double()> now;         // the clock, in seconds
  std::function<void(int32_t)> sleep;  // whole milliseconds; 0 returns at once
  std::function<void()> poll;          // processes the window's events
  std::function<void()> update;        // one update
};

// One pass of the main loop: frame, swap, sleep until the update time, poll, updates.
// Input gathered while sleeping thus reaches the updates of the same pass.
void RunLoopPass(LoopPacer& pacer, const LoopDevices& devices);

// Holds a loop to a fixed number of turns per second: the game counts its
// time in frames, so it must not run faster on a faster monitor. It sleeps to
// each turn's deadline on the monotonic clock, never spinning on the clock.
#pragma once

#include <cstdint>
#include <functional>

namespace vesk {

inline constexpr int32_t FramesPerSecond = 60;

// A clock in nanoseconds and a sleep until a time on it.
struct PacerClock {
  std::function<int64_t()> now;
  std::function<void(int64_t until)> sleepUntil;
};

// CLOCK_MONOTONIC, slept on to an absolute deadline (a sleep that a signal
// interrupts goes on to the same deadline).
PacerClock MonotonicClock();

class FramePacer {
 public:
  explicit FramePacer(int32_t perSecond = FramesPerSecond, PacerClock clock = MonotonicClock());
  // Waits until the next turn is due. A loop that fell behind by more than a
  // turn starts counting afresh rather than rushing to catch up.
  void wait();

  // What the last wait held the loop to, on the pacer's clock: the deadline
  // of its turn, which it slept to unless the loop came late, or, when it
  // began the count, the moment it began it.
  int64_t lastDue() const { return due(turn_ > 0 ? turn_ - 1 : 0); }
  // Whether the last wait began the count, as the first wait does and as a
  // wait does after the loop fell behind by more than a turn.
  bool countBegan() const { return turn_ == 1; }

 private:
  // When turn `turn` is due: whole nanoseconds from the start, so that the
  // turns keep the exact rate however long the loop runs.
  int64_t due(int64_t turn) const;

  int64_t perSecond_;
  PacerClock clock_;
  int64_t start_ = 0;  // when the count began
  int64_t turn_ = 0;   // the turn the next wait waits for; 0 before the first wait
};

}  // namespace vesk

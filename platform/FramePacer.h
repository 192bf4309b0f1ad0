// Holds a loop to a fixed number of turns per second: the game counts its
// time in frames, so it must not run faster on a faster monitor.
#pragma once

#include <cstdint>

namespace vesk {

inline constexpr int32_t FramesPerSecond = 60;

class FramePacer {
 public:
  explicit FramePacer(int32_t perSecond = FramesPerSecond);
  // Waits until the next turn is due. A loop that fell behind by more than a
  // turn starts counting afresh rather than rushing to catch up.
  void wait();

 private:
  uint64_t period_ = 0;    // performance-counter ticks per turn
  uint64_t deadline_ = 0;  // when the next turn is due; 0 before the first
};

}  // namespace vesk

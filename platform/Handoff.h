// The wake-up signal of one side of the two-thread hand-off: an auto-reset
// event with one waiting thread and one setting thread.
//
// A hand-off round trip is on the path of every engine event (hundreds per
// frame), so waiting adapts to the machine: while cores are free and the
// other side answers quickly, the waiter spins briefly (with pause
// instructions) and is woken without any system call; when spinning stops
// paying (one core, busy cores, slow answers) the spin budget shrinks to
// nothing and the waiter sleeps on a futex at once, with a short probe now
// and then to find out whether spinning pays again. A sleeping waiter is
// woken by `set` with one futex call. The waiter never yields its core: with
// another busy process on that core, a yield can cost a whole scheduler
// slice, while a woken sleeper is scheduled at once.
#pragma once

#include <atomic>
#include <cstdint>

namespace vesk {

enum class HandoffMode {
  Adaptive,  // bounded adaptive spin, then sleep
  Blocking,  // sleep at once (the plain hand-off, kept for comparison)
};

class HandoffEvent {
 public:
  explicit HandoffEvent(HandoffMode mode = HandoffMode::Adaptive);
  HandoffEvent(const HandoffEvent&) = delete;
  HandoffEvent& operator=(const HandoffEvent&) = delete;

  // Signals the event; setting a set event changes nothing. Release order:
  // whatever the setter wrote before is visible to the waiter after `wait`.
  void set();

  // Waits until the event is set and resets it. Only one thread waits.
  void wait();

 private:
  bool tryConsume();
  bool spin();
  void sleep();

  // 0: not set, 1: set, 2: not set and the waiter sleeps (or is about to).
  std::atomic<uint32_t> state_{0};
  const bool spinAllowed_;
  // Owned by the waiting thread only.
  uint32_t spinBudget_;
  uint32_t waitsUntilProbe_;
};

}  // namespace vesk

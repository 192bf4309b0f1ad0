// The wake-up signal of one side of the two-thread hand-off: an auto-reset
// event with one waiting thread and one setting thread.
//
// A hand-off round trip is on the path of every engine event, so waiting
// adapts to the machine. While cores are free, the waiter spins for a bounded
// time (pause instructions, some tens of microseconds at most) and is woken
// without any system call; only then does it sleep on a futex, and a sleeping
// waiter is woken by `set` with one futex call. The spin outlasts the wake-up
// of a sleeping thread on an idle core, which takes a few microseconds on
// bare metal but 25 to 45 in a virtual machine: a waiter whose other side has
// to be woken first still sees the answer while it spins, and the following
// hand-offs of the frame find both sides awake. The waiter does not spin when
// spinning cannot pay:
//  - on one usable core;
//  - when the other side last ran on the waiter's own core (the scheduler
//    put both threads on one core: the other side cannot run while the
//    waiter spins);
//  - when most recent spins ended without the signal (slow answers, busy
//    cores); then only a probe now and then finds out whether spinning pays
//    again.
// The waiter never yields its core: with another busy process on that core, a
// yield can cost a whole scheduler slice, while a woken sleeper is scheduled
// at once.
//
// Whether a spin pays is judged by its share of answered spins, not by the
// last few: between two engine events the window thread does real work, and
// a few long waits a frame (drawing, the pause between frames, the level's
// set-up) must not turn spinning off for the many short ones.
#pragma once

#include <atomic>
#include <cstdint>

namespace vesk {

enum class HandoffMode {
  Adaptive,  // bounded adaptive spin, then sleep
  Blocking,  // sleep at once (the plain hand-off, for the benchmarks to compare)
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
  bool spinPays();
  bool spin();
  void sleep();

  // 0: not set, 1: set, 2: not set and the waiter sleeps (or is about to).
  std::atomic<uint32_t> state_{0};
  // The core the last `set` ran on (-1: unknown); a hint only.
  std::atomic<int32_t> setterCore_{-1};
  const bool spinAllowed_;
  // Owned by the waiting thread only: the recent share of spins that were
  // answered in time, in 1/256 (an exponential average over about 16 spins).
  uint32_t answeredShare_;
  uint32_t waitsUntilProbe_;
};

}  // namespace vesk

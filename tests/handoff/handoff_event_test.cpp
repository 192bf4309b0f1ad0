// The auto-reset event of the hand-off on its own, under real threads: no
// wake-up is lost and every write before `set` is seen after `wait`, whether
// the other side answers at once, after a short spin, or after the waiter has
// gone to sleep.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/Handoff.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::test {
namespace {

using namespace std::chrono_literals;

constexpr HandoffMode kModes[] = {HandoffMode::Adaptive, HandoffMode::Blocking};

// Busy work of about `d`, so that the waiter's spin is answered late or not at all.
void busyFor(std::chrono::microseconds d) {
  const auto end = std::chrono::steady_clock::now() + d;
  while (std::chrono::steady_clock::now() < end) {
  }
}

// How long the answering side takes before it answers the i-th turn: at once,
// within a spin, past a spin, and asleep for a while.
void answerDelay(int i) {
  switch (i % 16) {
    case 3: busyFor(5us); break;
    case 7: busyFor(100us); break;
    case 11: std::this_thread::sleep_for(300us); break;
    default: break;
  }
}

TEST(HandoffEvent, TurnsAlternateAndCarryTheirWrites) {
  const Watchdog watchdog;
  for (HandoffMode mode : kModes) {
    HandoffEvent toOther(mode), toMe(mode);
    constexpr int kTurns = 1200;
    std::vector<int> seenByOther;  // written only by the side whose turn it is
    int value = 0;
    std::thread other([&] {
      for (int i = 0; i < kTurns; ++i) {
        toOther.wait();
        seenByOther.push_back(value);
        answerDelay(i);
        value = -value;
        toMe.set();
      }
    });
    for (int i = 0; i < kTurns; ++i) {
      value = i + 1;
      toOther.set();
      answerDelay(i + 8);  // the other side waits at times too
      toMe.wait();
      ASSERT_EQ(value, -(i + 1)) << "turn " << i;
    }
    other.join();
    ASSERT_EQ(seenByOther.size(), static_cast<size_t>(kTurns));
    for (int i = 0; i < kTurns; ++i) {
      EXPECT_EQ(seenByOther[static_cast<size_t>(i)], i + 1) << "turn " << i;
    }
  }
}

TEST(HandoffEvent, SetsBeforeAWaitAreConsumedByThatOneWait) {
  const Watchdog watchdog;
  for (HandoffMode mode : kModes) {
    HandoffEvent ev(mode);
    ev.set();
    ev.set();
    ev.wait();  // returns at once
    std::atomic<bool> setLater{false};
    std::thread setter([&] {
      std::this_thread::sleep_for(20ms);
      setLater.store(true, std::memory_order_relaxed);
      ev.set();
    });
    ev.wait();  // the earlier sets are used up: only the later one ends this wait
    EXPECT_TRUE(setLater.load(std::memory_order_relaxed));
    setter.join();
  }
}

}  // namespace
}  // namespace vesk::test

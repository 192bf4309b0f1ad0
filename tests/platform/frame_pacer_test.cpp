// The frame pacer on a clock of the test's own: the deadlines it sleeps to,
// how often it reads the clock and sleeps, and how it takes a late loop. And
// the monotonic clock's sleep, which a signal must not cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/time.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/FramePacer.h"

namespace vesk::test {
namespace pacer {

// A clock that moves only when told, or when slept on; it keeps each sleep.
struct FakeClock {
  explicit FakeClock(int64_t start) : time(start) {}
  int64_t time;
  int reads = 0;
  std::vector<int64_t> sleeps;  // each deadline slept to

  PacerClock clock() {
    return {[this] {
              ++reads;
              return time;
            },
            [this](int64_t until) {
              sleeps.push_back(until);
              if (until > time) time = until;
            }};
  }
};

constexpr int64_t kSecond = 1'000'000'000;
constexpr int64_t kTurn = kSecond / 60;  // 16666666 ns, a third of a nanosecond short

TEST(FramePacer, SleepsToDeadlinesThatKeepTheExactRateOverAnyLength) {
  struct Case {
    const char* what;
    int64_t start;
    int64_t work;  // nanoseconds each turn takes before it waits
  };
  const Case cases[] = {
      {"no work", 5, 0},
      {"most of a turn's work", 777, kTurn - 1000},
      {"a start far on the clock", int64_t{1} << 62, 3'000'000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeClock fake(c.start);
    FramePacer pacer(60, fake.clock());
    pacer.wait();  // the first turn only starts the count
    EXPECT_TRUE(fake.sleeps.empty());
    constexpr int64_t kTenMinutes = 10 * 60 * 60;
    for (int64_t turn = 1; turn <= kTenMinutes; ++turn) {
      fake.time += c.work;
      pacer.wait();
    }
    ASSERT_EQ(fake.sleeps.size(), static_cast<size_t>(kTenMinutes));
    EXPECT_EQ(fake.sleeps[0], c.start + kTurn);
    EXPECT_EQ(fake.sleeps[59], c.start + kSecond) << "60 turns a second exactly";
    EXPECT_EQ(fake.sleeps.back(), c.start + 600 * kSecond) << "and still after ten minutes";
    for (size_t i = 1; i < fake.sleeps.size(); ++i) {
      const int64_t step = fake.sleeps[i] - fake.sleeps[i - 1];
      ASSERT_TRUE(step == kTurn || step == kTurn + 1) << "turn " << i << ": " << step << " ns";
    }
  }
}

TEST(FramePacer, ReadsTheClockOnceAndSleepsAtMostOnceATurn) {
  FakeClock fake(1000);
  FramePacer pacer(60, fake.clock());
  for (int turn = 0; turn < 100; ++turn) {
    fake.time += 2'000'000;
    pacer.wait();
  }
  EXPECT_EQ(fake.reads, 100);
  EXPECT_EQ(fake.sleeps.size(), 99u);
}

TEST(FramePacer, CatchesUpWithinATurnAndCountsAfreshWhenFurtherBehind) {
  FakeClock fake(0);
  FramePacer pacer(60, fake.clock());
  pacer.wait();
  pacer.wait();  // to turn 1
  ASSERT_EQ(fake.time, kTurn);

  // Late for turn 2 by half a turn: no sleep, and turn 3 keeps its deadline.
  fake.time = 2 * kTurn + kTurn / 2;
  pacer.wait();
  EXPECT_EQ(fake.sleeps.size(), 1u);
  pacer.wait();
  EXPECT_EQ(fake.sleeps.back(), kSecond * 3 / 60);

  // Exactly a turn behind (waiting for turn 4 at turn 5's time) still
  // catches up: neither turn sleeps, and turn 6 keeps its deadline.
  fake.time = kSecond * 5 / 60;
  pacer.wait();
  pacer.wait();
  EXPECT_EQ(fake.sleeps.size(), 2u);
  pacer.wait();
  EXPECT_EQ(fake.sleeps.back(), kSecond * 6 / 60);

  // More than a turn behind (waiting for turn 7 past turn 8's time): the
  // count starts again from now.
  const int64_t late = kSecond * 8 / 60 + 1;
  fake.time = late;
  pacer.wait();
  EXPECT_EQ(fake.sleeps.size(), 3u);
  pacer.wait();
  EXPECT_EQ(fake.sleeps.back(), late + kTurn);
  pacer.wait();
  EXPECT_EQ(fake.sleeps.back(), late + kSecond * 2 / 60);
}

// What the pacer says of each wait: the deadline it held the turn to, and
// whether the count began there.
TEST(FramePacer, TellsTheDeadlineOfEachWaitAndWhenTheCountBegan) {
  FakeClock fake(1000);
  FramePacer pacer(60, fake.clock());
  struct Turn {
    int64_t arrive;  // when the loop comes to wait
    int64_t due;
    bool began;
  };
  const Turn turns[] = {
      {1000, 1000, true},                                      // the first wait begins the count
      {2000, 1000 + kTurn, false},                             // slept to
      {1000 + 2 * kTurn + 5, 1000 + kSecond * 2 / 60, false},  // late, within a turn
      {5 * kTurn, 5 * kTurn, true},                            // over a turn late: begun afresh
      {5 * kTurn + 7, 6 * kTurn, false},
  };
  for (const Turn& t : turns) {
    fake.time = std::max(fake.time, t.arrive);
    pacer.wait();
    EXPECT_EQ(pacer.lastDue(), t.due) << t.arrive;
    EXPECT_EQ(pacer.countBegan(), t.began) << t.arrive;
  }
}

void OnAlarm(int) {}

TEST(MonotonicClock, SleepsToTheDeadlineThoughASignalComesOnTheWay) {
  struct sigaction action {};
  action.sa_handler = OnAlarm;  // no SA_RESTART: the sleep returns early with EINTR
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGALRM, &action, &before), 0);
  const PacerClock clock = MonotonicClock();
  const int64_t deadline = clock.now() + 200'000'000;
  // Signals every 20 ms, all through the sleep.
  itimerval every{{0, 20'000}, {0, 20'000}};
  ASSERT_EQ(setitimer(ITIMER_REAL, &every, nullptr), 0);
  clock.sleepUntil(deadline);
  const int64_t woke = clock.now();
  itimerval off{};
  setitimer(ITIMER_REAL, &off, nullptr);
  sigaction(SIGALRM, &before, nullptr);
  EXPECT_GE(woke, deadline);
}

}  // namespace pacer
}  // namespace vesk::test

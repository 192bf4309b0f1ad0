/*
 * Paces a loop by absolute deadlines: wait() reads the clock, sleeps to the deadline that due()
 * computes for the current turn, then advances the turn. A first wait, or one arriving after the
 * following turn's deadline, restarts the count from now.
 */
#include "platform/FramePacer.h"

#include <time.h>

#include <cerrno>
#include <utility>

namespace vesk {
namespace {

constexpr int64_t kNanosecondsPerSecond = 1'000'000'000;

int64_t MonotonicNow() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * kNanosecondsPerSecond + t.tv_nsec;
}

void SleepUntilMonotonic(int64_t until) {
  const timespec deadline{static_cast<time_t>(until / kNanosecondsPerSecond),
                          static_cast<long>(until % kNanosecondsPerSecond)};
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace

PacerClock MonotonicClock() { return {MonotonicNow, SleepUntilMonotonic}; }

FramePacer::FramePacer(int32_t perSecond, PacerClock clock)
    : perSecond_(perSecond > 0 ? perSecond : 1), clock_(std::move(clock)) {}

int64_t FramePacer::due(int64_t turn) const {
  // Split so that the product cannot overflow, however many turns.
  return start_ + turn / perSecond_ * kNanosecondsPerSecond +
         turn % perSecond_ * kNanosecondsPerSecond / perSecond_;
}

void FramePacer::wait() {
  const int64_t now = clock_.now();
  // At 60 per second, due(61) is start + 1 s + 16,666,666 ns; arriving past due(turn_ + 1) means
  // the loop is more than a whole turn late.
  if (turn_ == 0 || now > due(turn_ + 1)) {
    start_ = now;
    turn_ = 1;
    return;
  }
  if (now < due(turn_)) clock_.sleepUntil(due(turn_));
  ++turn_;
}

}  // namespace vesk

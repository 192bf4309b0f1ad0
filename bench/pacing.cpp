// The frame pacer on its own: how evenly the turns it holds a loop to come,
// and what the waiting costs. Each turn may do some work first (busy, in
// milliseconds), as the game composes and presents a frame:
//
//   build/bench/pacing [SECONDS [WORK_MS]]
//
// It prints the spacing of the turns (the frame-to-frame jitter), how late
// each turn came after the deadline the pacer slept to, how many times the
// pacer began its count afresh (after a stall longer than a turn: the
// process stopped, say), the long-run rate and the CPU taken.
#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "bench/BenchArguments.h"
#include "platform/FramePacer.h"

namespace {

constexpr const char* Usage =
    "usage: pacing [--] [SECONDS [WORK_MS]]\n"
    "       (SECONDS 1 or more, 10 by default; WORK_MS of work a turn, 0 by default)\n";

double seconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void busyFor(double ms) {
  const double until = seconds(CLOCK_MONOTONIC) + ms / 1000.0;
  while (seconds(CLOCK_MONOTONIC) < until) {
  }
}

struct Spread {
  double median, p1, p99, min, max, deviation;
};

// In microseconds.
Spread spreadOf(std::vector<double> v) {
  double mean = 0;
  for (double x : v) mean += x / static_cast<double>(v.size());
  double squares = 0;
  for (double x : v) squares += (x - mean) * (x - mean) / static_cast<double>(v.size());
  std::sort(v.begin(), v.end());
  const auto at = [&v](double q) {
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
  };
  return {at(0.5), at(0.01), at(0.99), v.front(), v.back(), std::sqrt(squares)};
}

}  // namespace

int main(int argc, char** argv) {
  vesk::bench::Arguments args("pacing", Usage);
  if (const auto end = args.read(argc, argv, {}, 2)) return *end;
  // As many turns as an int counts.
  vesk::bench::Number secondsArgument{"SECONDS", 1,
                                      std::numeric_limits<int>::max() / vesk::FramesPerSecond, 10};
  vesk::bench::Number workArgument{"WORK_MS", 0, vesk::bench::kNoMost, 0};
  if (const auto end = args.numbers({&secondsArgument, &workArgument})) return *end;
  const auto runSeconds = static_cast<double>(secondsArgument.value);
  const auto workMs = static_cast<double>(workArgument.value);
  const int turns = static_cast<int>(runSeconds * vesk::FramesPerSecond);
  const double period = 1e6 / vesk::FramesPerSecond;  // microseconds
  const vesk::PacerClock clock = vesk::MonotonicClock();
  vesk::FramePacer pacer(vesk::FramesPerSecond, clock);
  std::vector<double> woke, late;
  woke.reserve(static_cast<size_t>(turns) + 1);
  late.reserve(static_cast<size_t>(turns));
  int restarts = 0;
  const double cpuBefore = seconds(CLOCK_PROCESS_CPUTIME_ID);
  const double start = seconds(CLOCK_MONOTONIC);
  pacer.wait();  // starts the count: each later turn is due a whole turn after the last
  woke.push_back(seconds(CLOCK_MONOTONIC));
  for (int i = 0; i < turns; ++i) {
    busyFor(workMs);
    pacer.wait();
    const int64_t now = clock.now();
    woke.push_back(static_cast<double>(now) / 1e9);
    // A turn that began the count afresh has no deadline to be late for.
    if (pacer.countBegan())
      ++restarts;
    else
      late.push_back(static_cast<double>(now - pacer.lastDue()) / 1e3);
  }
  const double cpu = seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuBefore;
  std::vector<double> spacing;
  for (size_t i = 1; i < woke.size(); ++i) spacing.push_back((woke[i] - woke[i - 1]) * 1e6);
  const Spread s = spreadOf(spacing);
  std::printf("%d turns at %d a second, %.1f ms of work each\n", turns, vesk::FramesPerSecond,
              workMs);
  std::printf(
      "spacing (us): median %.1f, 1st-99th percentile %.1f to %.1f, min %.1f, max %.1f, "
      "standard deviation %.1f (a turn is %.1f)\n",
      s.median, s.p1, s.p99, s.min, s.max, s.deviation, period);
  if (late.empty()) {
    std::printf("late after the deadline slept to: no turn had one\n");
  } else {
    const Spread l = spreadOf(late);
    std::printf(
        "late after the deadline slept to (us; the clock read after the wait counts in): "
        "median %.1f, 99th percentile %.1f, max %.1f\n",
        l.median, l.p99, l.max);
  }
  std::printf("the count began afresh %d time%s after the first (a stall of over a turn)\n",
              restarts, restarts == 1 ? "" : "s");
  std::printf(
      "long-run rate: %.4f turns a second; CPU %.3f of a core (%.0f us a turn beyond the work)\n",
      static_cast<double>(turns) / (woke.back() - woke.front()), cpu / (woke.back() - start),
      (cpu * 1e6 - workMs * 1e3 * turns) / turns);
  return 0;
}

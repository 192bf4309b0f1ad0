#include "platform/Handoff.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace vesk {
namespace {

constexpr uint32_t kNotSet = 0;
constexpr uint32_t kSet = 1;
constexpr uint32_t kSleeping = 2;

// The longest spin. Between two engine events the other side's work takes
// from a fraction of a microsecond to some ten microseconds, and where the
// other side slept it must first be woken: up to some 45 microseconds on an
// idle core of a virtual machine. A spin that gives up sooner sends both
// sides to sleep on every hand-off, each then waiting for the other's wake-up.
constexpr int64_t kSpinNs = 75'000;
// Pause instructions between two looks at the clock.
constexpr uint32_t kPausesPerClockRead = 8;

// The share of answered spins (in 1/256) below which the waiter stops
// spinning, and how often it then probes.
constexpr uint32_t kFullShare = 256;
constexpr uint32_t kShareShift = 4;  // the average spans about 16 spins
constexpr uint32_t kSpinShare = kFullShare / 4;
constexpr uint32_t kWaitsBetweenProbes = 256;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield" ::: "memory");
#endif
}

int64_t nowNs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Cores this process may run on (taskset narrows them).
int usableCores() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) {
    return 1;
  }
  return CPU_COUNT(&set);
}

void futexWait(std::atomic<uint32_t>* word, uint32_t expected) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAIT_PRIVATE, expected, nullptr,
          nullptr, 0);
}

void futexWakeOne(std::atomic<uint32_t>* word) {
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
}

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

}  // namespace

HandoffEvent::HandoffEvent(HandoffMode mode)
    : spinAllowed_(mode == HandoffMode::Adaptive && usableCores() > 1),
      answeredShare_(kFullShare),
      waitsUntilProbe_(kWaitsBetweenProbes) {}

void HandoffEvent::set() {
  if (spinAllowed_) {
    setterCore_.store(sched_getcpu(), std::memory_order_relaxed);
  }
  if (state_.exchange(kSet, std::memory_order_acq_rel) == kSleeping) {
    futexWakeOne(&state_);
  }
}

bool HandoffEvent::tryConsume() {
  uint32_t expected = kSet;
  return state_.compare_exchange_strong(expected, kNotSet, std::memory_order_acquire,
                                        std::memory_order_relaxed);
}

bool HandoffEvent::spinPays() {
  const int32_t setterCore = setterCore_.load(std::memory_order_relaxed);
  if (setterCore >= 0 && setterCore == sched_getcpu()) {
    return false;  // the other side needs this very core to answer
  }
  if (answeredShare_ >= kSpinShare) {
    return true;
  }
  if (--waitsUntilProbe_ != 0) {
    return false;
  }
  waitsUntilProbe_ = kWaitsBetweenProbes;
  return true;
}

// Spins until the event is set or the time is up; records whether the spin
// was answered.
bool HandoffEvent::spin() {
  const int64_t start = nowNs();
  bool answered = false;
  for (uint32_t i = 1;; ++i) {
    cpuRelax();
    if (state_.load(std::memory_order_relaxed) == kSet && tryConsume()) {
      answered = true;
      break;
    }
    if (i % kPausesPerClockRead == 0 && nowNs() - start >= kSpinNs) {
      break;
    }
  }
  answeredShare_ =
      answeredShare_ - (answeredShare_ >> kShareShift) + (answered ? kFullShare >> kShareShift : 0);
  return answered;
}

void HandoffEvent::sleep() {
  for (;;) {
    uint32_t s = state_.load(std::memory_order_relaxed);
    if (s == kSet) {
      if (tryConsume()) {
        return;
      }
      continue;
    }
    if (s == kNotSet && !state_.compare_exchange_strong(s, kSleeping, std::memory_order_relaxed,
                                                        std::memory_order_relaxed)) {
      continue;
    }
    futexWait(&state_, kSleeping);
  }
}

void HandoffEvent::wait() {
  if (tryConsume()) {
    return;
  }
  if (spinAllowed_ && spinPays() && spin()) {
    return;
  }
  sleep();
}

}  // namespace vesk

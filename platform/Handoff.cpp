#include "platform/Handoff.h"

#include <linux/futex.h>
#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace vesk {
namespace {

constexpr uint32_t kNotSet = 0;
constexpr uint32_t kSet = 1;
constexpr uint32_t kSleeping = 2;

// Spin budget bounds, in pause iterations (a pause is roughly 10 to 140 cycles).
constexpr uint32_t kInitialSpin = 512;
constexpr uint32_t kMaxSpin = 4096;
// With no budget left, a short probe now and then finds out whether spinning
// pays again (the other side may have got a core of its own).
constexpr uint32_t kProbeSpin = 128;
constexpr uint32_t kWaitsBetweenProbes = 256;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#elif defined(__aarch64__)
  asm volatile("yield" ::: "memory");
#endif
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
  syscall(SYS_futex, reinterpret_cast<uint32_t*>(word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr,
          0);
}

static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t));

}  // namespace

HandoffEvent::HandoffEvent(HandoffMode mode)
    : spinAllowed_(mode == HandoffMode::Adaptive && usableCores() > 1),
      spinBudget_(spinAllowed_ ? kInitialSpin : 0),
      waitsUntilProbe_(kWaitsBetweenProbes) {}

void HandoffEvent::set() {
  if (state_.exchange(kSet, std::memory_order_acq_rel) == kSleeping) {
    futexWakeOne(&state_);
  }
}

bool HandoffEvent::tryConsume() {
  uint32_t expected = kSet;
  return state_.compare_exchange_strong(expected, kNotSet, std::memory_order_acquire,
                                        std::memory_order_relaxed);
}

// Spins within the budget; grows the budget when the signal came in time and
// halves it when it did not.
bool HandoffEvent::spin() {
  uint32_t limit = spinBudget_;
  if (limit == 0) {
    if (--waitsUntilProbe_ != 0) {
      return false;
    }
    waitsUntilProbe_ = kWaitsBetweenProbes;
    limit = kProbeSpin;
  }
  for (uint32_t i = 0; i < limit; ++i) {
    cpuRelax();
    if (state_.load(std::memory_order_relaxed) == kSet && tryConsume()) {
      spinBudget_ = std::clamp(std::max(spinBudget_, 2 * i + 64), kProbeSpin, kMaxSpin);
      return true;
    }
  }
  spinBudget_ /= 2;
  if (spinBudget_ < kProbeSpin / 2) {
    spinBudget_ = 0;
  }
  return false;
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
    if (s == kNotSet &&
        !state_.compare_exchange_strong(s, kSleeping, std::memory_order_relaxed,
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
  if (spinAllowed_ && spin()) {
    return;
  }
  sleep();
}

}  // namespace vesk

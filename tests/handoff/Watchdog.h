// A deadline of its own for a test that waits on another thread. Where the
// hand-off between two threads loses a wake-up, both wait for ever: without a
// deadline the test program would hang until ctest's timeout and be killed
// without a word on which test hung. A test that waits on another thread
// makes a watchdog first; if the test is still running when its time is up,
// the watchdog names it and ends the process with a failure.
//
// Thirty seconds: each of these tests takes well under a second, also under
// AddressSanitizer; the rest is room for ThreadSanitizer on a busy machine.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace vesk::test {

inline constexpr std::chrono::seconds TwoThreadDeadline{30};

class Watchdog {
 public:
  // Watches the test that is running now.
  explicit Watchdog(std::chrono::seconds limit = TwoThreadDeadline)
      : test_(runningTest()),
        errors_(::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0)),
        thread_([this, limit] { watch(limit); }) {}
  ~Watchdog() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      done_ = true;
    }
    ended_.notify_one();
    thread_.join();
    if (errors_ >= 0) ::close(errors_);
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  static std::string runningTest() {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
  }

  void watch(std::chrono::seconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ended_.wait_for(lock, limit, [this] { return done_; })) return;
    ::dprintf(errors_ >= 0 ? errors_ : STDERR_FILENO,
              "[  FAILED  ] %s has not ended after %lld s: a thread it waits on never answered "
              "(a lost wake-up?); the test program ends here\n",
              test_.c_str(), static_cast<long long>(limit.count()));
    std::_Exit(1);
  }

  const std::string test_;
  // The standard error the test started with: where the test or a death test
  // captures it meanwhile, the failure is still seen.
  const int errors_;
  std::mutex mutex_;
  std::condition_variable ended_;
  bool done_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

}  // namespace vesk::test

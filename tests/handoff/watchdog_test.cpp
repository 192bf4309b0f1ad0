// The tests' own deadline: a test that outlives it is named and its program
// ends with a failure, also where the test has captured standard error.
#include "tests/handoff/Watchdog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vesk::test {
namespace {

TEST(WatchdogDeathTest, NamesTheTestThatOutlivesItsDeadlineAndEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        const Watchdog watchdog(std::chrono::seconds(1));
        testing::internal::CaptureStderr();
        std::this_thread::sleep_for(std::chrono::seconds(60));
      },
      testing::ExitedWithCode(1),
      "^\\[  FAILED  \\] WatchdogDeathTest\\.NamesTheTestThatOutlivesItsDeadlineAndEndsTheProgram "
      "has not ended after 1 s");
}

}  // namespace
}  // namespace vesk::test

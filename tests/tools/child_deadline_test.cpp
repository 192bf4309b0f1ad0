// A test's child program that does not end in its time is killed, and the
// failure names it; its command line is shown so that no byte of it forges
// a line of the test's output.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/tools/ChildDeadline.h"

namespace vesk::test {
namespace {

pid_t startSleeping() {
  const char* argv[] = {"sleep", "600", nullptr};
  pid_t pid = -1;
  EXPECT_EQ(
      ::posix_spawnp(&pid, "sleep", nullptr, nullptr, const_cast<char* const*>(argv), nullptr), 0);
  return pid;
}

TEST(ChildDeadline, AChildThatRunsOnIsKilledAndTheProgramEndsNamingIt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(AwaitChild(startSleeping(), "sleep 600", std::chrono::seconds(1)),
              testing::ExitedWithCode(1),
              "ChildDeadline.AChildThatRunsOnIsKilledAndTheProgramEndsNamingIt: `sleep 600` has "
              "not ended after 1 s; the test killed it");
}

TEST(ChildDeadline, AChildThatEndsInTimeGivesItsStatus) {
  const char* argv[] = {"sh", "-c", "exit 3", nullptr};
  pid_t pid = -1;
  ASSERT_EQ(::posix_spawnp(&pid, "sh", nullptr, nullptr, const_cast<char* const*>(argv), nullptr),
            0);
  const int status = AwaitChild(pid, "sh -c 'exit 3'");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
}

TEST(ChildDeadline, ChildEndsAnswersNothingWhileItRunsAndKillChildEndsIt) {
  const pid_t pid = startSleeping();
  ASSERT_GT(pid, 0);
  EXPECT_FALSE(ChildEnds(pid, std::chrono::milliseconds(50)));
  KillChild(pid);
  EXPECT_NE(::kill(pid, 0), 0) << "the child is still there";
}

TEST(ChildDeadline, ACommandLineShowsEachWordAsTyped) {
  const struct {
    std::vector<std::string> words;
    std::string line;
  } cases[] = {
      {{"levelshot", "Title", "0"}, "levelshot Title 0"},
      {{"replay", "a b.bmp", ""}, "replay 'a b.bmp' ''"},
      {{"replay", "x\n[  PASSED  ]"}, "replay 'x\\x0a[  PASSED  ]'"},
      {{"replay", "\x1b[2J.bmp"}, "replay '\\x1b[2J.bmp'"},
  };
  for (const auto& c : cases) EXPECT_EQ(CommandLine(c.words), c.line);
}

}  // namespace
}  // namespace vesk::test

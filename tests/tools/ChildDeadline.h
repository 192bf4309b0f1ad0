// A deadline for a program that a test runs as a child. A child that never
// ends (a tool whose threads lost a wake-up, say) would hold the test until
// ctest's timeout, which kills it without a word on which program hung. The
// test waits for a child with a deadline instead; a child still running then
// is killed, and the failure names the test and the program with its
// arguments.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vesk::test {

// Two minutes: each tool run takes a few seconds at most, also under the
// sanitizers; the rest is room for a busy machine, and it stays well under
// ctest's timeout.
inline constexpr std::chrono::seconds ChildDeadline{120};

// The program and its arguments as one line, for messages: a word with
// spaces or quotes in quotes, and control characters (a terminal's escape
// codes) written as \xHH, so that a message never forges a line.
inline std::string CommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) {
    std::string shown;
    for (const char c : w) {
      const auto u = static_cast<unsigned char>(c);
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", u);
      shown += u < 0x20 || u == 0x7f ? std::string(escaped) : std::string(1, c);
    }
    const bool plain =
        !w.empty() && shown == w && w.find_first_of(" '\"\\$*?&|;<>()`") == std::string::npos;
    line += (line.empty() ? "" : " ") + (plain ? w : "'" + shown + "'");
  }
  return line;
}

// Waits up to `limit` for the child to end: its status as waitpid gives
// it, or nothing while it runs on.
inline std::optional<int> ChildEnds(pid_t child, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  auto step = std::chrono::microseconds(200);
  for (;;) {
    int status = 0;
    const pid_t got = ::waitpid(child, &status, WNOHANG);
    if (got == child) return status;
    if (got < 0 && errno != EINTR) return -1;  // not our child, or reaped already
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(step);
    step = std::min(step * 2, std::chrono::microseconds(20000));
  }
}

// Everything read from `fd` until its writing side is closed, or nothing
// if that has not come by `deadline`.
inline std::optional<std::string> ReadToEndBy(int fd,
                                              std::chrono::steady_clock::time_point deadline) {
  std::string got;
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
    if (ready < 0 && errno != EINTR) return got;
    if (ready <= 0) continue;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) return got;
    if (n > 0) got.append(chunk, static_cast<size_t>(n));
    if (n < 0 && errno != EINTR && errno != EAGAIN) return got;
  }
}

// Kills the child (and the process group it leads, if it leads one: what a
// shell started) and reaps it.
inline void KillChild(pid_t child) {
  ::kill(-child, SIGKILL);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
}

// The test that runs now, as "Suite.Name".
inline std::string RunningTestName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "a test";
}

// The message for a child that ran past its deadline and was killed.
inline std::string OverranMessage(const std::string& command, std::chrono::milliseconds limit) {
  return "`" + command + "` has not ended after " +
         std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count()) +
         " s; the test killed it";
}

// Waits for the child, started as `command`, to end; its status as waitpid
// gives it. One still running after `limit` is killed, and the test program
// ends there with a failure naming the test and the program, as the
// threads' Watchdog does: the next run of a tool that hung would only hang
// again, until ctest's timeout.
inline int AwaitChild(pid_t child, const std::string& command,
                      std::chrono::milliseconds limit = ChildDeadline) {
  if (const std::optional<int> status = ChildEnds(child, limit)) return *status;
  KillChild(child);
  std::fprintf(stderr, "[  FAILED  ] %s: %s; the test program ends here\n",
               RunningTestName().c_str(), OverranMessage(command, limit).c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace vesk::test

// Waiting, in a test, until a thread or a program is held somewhere: in the
// open of a named pipe for the other side to come (as a shell's `>` is held),
// so that the other side is known to come second, for a lock, or in a system
// call that waits (a write to a terminal that takes no more, an open that
// waits for a lease to be let go).
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/OutputFixture.h"

namespace vesk::test {

// Whether the task `task` (a folder of /proc: "/proc/PID", or
// "/proc/self/task/TID" for a thread of the test) is still there and has not
// ended (a program that has ended but is not yet waited for is not running).
inline bool TaskRunning(const std::string& task) {
  std::ifstream stat(task + "/stat");
  std::string state;
  if (!std::getline(stat, state)) return false;
  // The state follows the program's name, which ends with the last ')'.
  const size_t name = state.rfind(')');
  return name != std::string::npos && state.compare(name + 2, 1, "Z") != 0;
}

// Whether the task `task` waits in the open of a named pipe now (the kernel
// shows it waiting in wait_for_partner); nothing when it has ended.
inline std::optional<bool> WaitingForPipePartner(const std::string& task) {
  std::ifstream wchan(task + "/wchan");
  std::string where;
  if (!std::getline(wchan, where) || !TaskRunning(task)) return std::nullopt;
  return where == "wait_for_partner";
}

// Whether the task `task` sleeps in the system call `number` (SYS_write,
// SYS_openat) now, waiting for something to let it go on; nothing when it
// has ended.
inline std::optional<bool> WaitingInSystemCall(const std::string& task, long number) {
  std::ifstream stat(task + "/stat"), call(task + "/syscall");
  std::string state;
  long now = -1;
  if (!std::getline(stat, state) || !TaskRunning(task)) return std::nullopt;
  const size_t name = state.rfind(')');
  return name != std::string::npos && state.compare(name + 2, 1, "S") == 0 && call >> now &&
         now == number;
}

// The folder of /proc that stands for the test's thread `tid`, as a `task`.
inline std::string ThreadFolder(pid_t tid) { return "/proc/self/task/" + std::to_string(tid); }

// True once `waiting` says so; false when it says nothing (what it watches
// has ended), or after a minute, which a busy machine never needs.
inline bool WaitsUntil(const std::function<std::optional<bool>()>& waiting) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<bool> now = waiting();
    if (!now) return false;
    if (*now) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

// True once `task` waits in the open of a named pipe; false when it ends
// first, or after a minute.
inline bool WaitsForPipePartner(const std::string& task) {
  return WaitsUntil([&] { return WaitingForPipePartner(task); });
}

// `cat fifo > got &`: a reader of a named pipe, on a thread of its own, that
// opens the pipe before anything writes to it and reads until the writer
// closes it; after an empty read (a writer that opened the pipe and closed
// it) it opens it again, until it has read something.
class EarlyPipeReader {
 public:
  explicit EarlyPipeReader(std::filesystem::path fifo)
      : fifo_(std::move(fifo)), thread_([this] { Read(); }) {
    while (tid_ == 0) std::this_thread::yield();
  }
  ~EarlyPipeReader() {
    if (thread_.joinable()) Finish(false);
  }
  EarlyPipeReader(const EarlyPipeReader&) = delete;
  EarlyPipeReader& operator=(const EarlyPipeReader&) = delete;

  std::string Task() const { return ThreadFolder(tid_); }

  // Waits for the reader's thread to end: what it read, each time it opened
  // the pipe. When nothing was `written`, a reader still waiting is let go.
  std::vector<std::string> Finish(bool written) {
    if (!written) {
      stop_ = true;
      ::close(::open(fifo_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    thread_.join();
    return reads_;
  }

 private:
  void Read() {
    tid_ = ::gettid();
    while (!stop_ && (reads_.empty() || reads_.back().empty())) {
      const int fd = ::open(fifo_.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return;
      reads_.push_back(ReadToEnd(fd));
      ::close(fd);
    }
  }

  std::filesystem::path fifo_;
  std::atomic<pid_t> tid_{0};
  std::atomic<bool> stop_{false};
  std::vector<std::string> reads_;
  std::thread thread_;  // last: it starts with everything else made
};

}  // namespace vesk::test

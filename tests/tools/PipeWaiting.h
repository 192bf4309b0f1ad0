// Waiting, in a test, until a thread or a program is held in the open of a
// named pipe for the other side to come (as a shell's `>` is held), so that
// the other side is known to come second.
#pragma once

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>

namespace vesk::test {

// Whether the task `task` (a folder of /proc: "/proc/PID", or
// "/proc/self/task/TID" for a thread of the test) waits in the open of a
// named pipe now (the kernel shows it waiting in wait_for_partner); nothing
// when it has ended.
inline std::optional<bool> WaitingForPipePartner(const std::string& task) {
  std::ifstream wchan(task + "/wchan"), stat(task + "/stat");
  std::string where, state;
  if (!std::getline(wchan, where) || !std::getline(stat, state)) return std::nullopt;
  // The state follows the program's name, which ends with the last ')'.
  const size_t name = state.rfind(')');
  if (name == std::string::npos || state.compare(name + 2, 1, "Z") == 0) return std::nullopt;
  return where == "wait_for_partner";
}

// True once `task` waits in the open of a named pipe; false when it ends
// first, or after a minute, which a busy machine never needs.
inline bool WaitsForPipePartner(const std::string& task) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::optional<bool> waiting = WaitingForPipePartner(task);
    if (!waiting) return false;
    if (*waiting) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace vesk::test

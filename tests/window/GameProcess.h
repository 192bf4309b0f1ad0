// The game's program as a child process of the test, on the X display the
// test gives it (its own server's), with the environment the test gives it.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/tools/ChildDeadline.h"

extern char** environ;

namespace vesk::game::test {

// The build's folder (VESK_BINARY_DIR, else the working folder).
inline std::string BinaryDir() {
  const char* b = std::getenv("VESK_BINARY_DIR");
  return b != nullptr ? b : ".";
}

// The game's program in the build.
inline std::string GameProgram() { return BinaryDir() + "/veskaroo"; }

// How long the game is given to end once asked to: far beyond the tenth of
// a second it takes on an idle machine, for machines shared with others.
inline constexpr std::chrono::seconds kGameEndDeadline{30};

class GameProcess {
 public:
  // Runs `args` (the program first) with DISPLAY set to `display` (empty:
  // DISPLAY left out), whatever the test's own environment has. `env` holds
  // NAME=VALUE additions, which replace what the environment has of the same
  // names (DISPLAY too), and bare NAMEs, which are left out of it. `errors`
  // names a file that takes the program's standard error (none: it is shared).
  GameProcess(const std::string& display, const std::vector<std::string>& args,
              const std::vector<std::string>& env, const std::string& errors = {})
      : command_(vesk::test::CommandLine(args)) {
    std::vector<std::string> changes = {display.empty() ? "DISPLAY" : "DISPLAY=" + display};
    changes.insert(changes.end(), env.begin(), env.end());
    const std::vector<std::string> environment = withChanges(changes);
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
      posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~GameProcess() {
    if (pid_ > 0 && !ended_) vesk::test::KillChild(pid_);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // True once the program has ended; it is left to be reaped by waitForExit.
  bool hasEnded() const {
    if (ended_) return true;
    siginfo_t info{};
    return pid_ > 0 &&
           ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  }
  // The program and its arguments, for messages.
  const std::string& command() const { return command_; }

  // The exit status (128 + the signal for one that a signal ended) once the
  // program has ended, within the deadline. One that runs on is killed, and
  // the failure names it: nothing then.
  std::optional<int> waitForExit(std::chrono::milliseconds limit = kGameEndDeadline) {
    if (pid_ <= 0 || ended_) return status_;
    ended_ = true;
    if (const std::optional<int> status = vesk::test::ChildEnds(pid_, limit)) {
      status_ = WIFEXITED(*status) ? WEXITSTATUS(*status) : 128 + WTERMSIG(*status);
      return status_;
    }
    vesk::test::KillChild(pid_);
    ADD_FAILURE() << vesk::test::OverranMessage(command_, limit);
    return std::nullopt;
  }

 private:
  // The test's environment with the changes made.
  static std::vector<std::string> withChanges(const std::vector<std::string>& changes) {
    const auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    std::vector<std::string> environment;
    for (const std::string& c : changes)
      if (c.find('=') != std::string::npos) {
        // The last change of a name is the one that holds.
        bool later = false;
        for (auto it = changes.rbegin(); &*it != &c; ++it)
          later = later || nameOf(*it) == nameOf(c);
        if (!later) environment.push_back(c);
      }
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      bool changed = false;
      for (const std::string& c : changes) changed = changed || nameOf(c) == nameOf(entry);
      if (!changed) environment.push_back(entry);
    }
    return environment;
  }

  std::string command_;
  pid_t pid_ = -1;
  bool ended_ = false;         // reaped, or killed for running on
  std::optional<int> status_;  // the exit status, if it ended by itself
};

// A file of the test process's own (a game's standard error, the sound it
// mixed), named apart from those of the tests running beside it, and removed
// at the end.
struct ProcessTempFile {
  explicit ProcessTempFile(const std::string& name)
      : path(::testing::TempDir() + std::to_string(::getpid()) + "_" + name) {
    std::filesystem::remove(path);
  }
  ~ProcessTempFile() {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  ProcessTempFile(const ProcessTempFile&) = delete;
  ProcessTempFile& operator=(const ProcessTempFile&) = delete;
  // What the file holds now.
  std::string text() const {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  const std::string path;
};

}  // namespace vesk::game::test

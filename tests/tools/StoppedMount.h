// A FUSE mount whose server is stopped, as a dead network mount is, while a
// program holds a file open there: whatever asks that file system about the
// file (a stat of the program's descriptor in /proc) waits until the server
// goes on. The mount is bindfs's, of a folder beside it; it needs root (a
// user's FUSE mount would need fusermount to undo it) and /dev/fuse. At its
// end the server and the holder are killed and the mount goes; should the
// test program end first, they die with it and bindfs's own watcher
// (auto_unmount) takes the mount away.
#pragma once

#include <signal.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/tools/ChildDeadline.h"
#include "tests/tools/PipeWaiting.h"

namespace vesk::test {

class StoppedMount {
 public:
  explicit StoppedMount(const std::filesystem::path& at) {
    const std::string bindfs = InPath("bindfs");
    if (bindfs.empty()) {
      why_ = "bindfs is not installed";
      return;
    }
    if (::geteuid() != 0) {
      why_ = "mounting it needs root";
      return;
    }
    const std::filesystem::path source = at.string() + "-source";
    std::filesystem::create_directories(at);
    std::filesystem::create_directories(source);
    std::ofstream(source / "held") << "held";
    at_ = std::filesystem::canonical(at);
    const std::string options = "auto_unmount,attr_timeout=0,entry_timeout=0";
    const char* argv[] = {bindfs.c_str(), "-f",        "-o",   options.c_str(),
                          source.c_str(), at_.c_str(), nullptr};
    server_ = StartDying([&] { ::execv(argv[0], const_cast<char* const*>(argv)); });
    if (!WaitsUntil([&]() -> std::optional<bool> {
          if (!TaskRunning("/proc/" + std::to_string(server_))) return std::nullopt;
          return Mounted();
        })) {
      why_ = "bindfs did not mount " + at_.string() + " (no /dev/fuse?)";
      return;
    }
    int opened[2];
    if (::pipe2(opened, O_CLOEXEC) != 0) {
      why_ = "no pipe";
      return;
    }
    const std::string held = (at_ / "held").string();
    holder_ = StartDying([&] {
      if (::open(held.c_str(), O_RDONLY) < 0 || ::write(opened[1], "o", 1) != 1) return;
      ::pause();
    });
    ::close(opened[1]);
    char o = 0;
    const bool holds = ::read(opened[0], &o, 1) == 1;
    ::close(opened[0]);
    if (!holds) {
      why_ = "no program could open a file on the mount";
      return;
    }
    ::kill(server_, SIGSTOP);
    if (!WaitsUntil([&]() -> std::optional<bool> { return Stopped(); }))
      why_ = "bindfs did not stop";
  }

  ~StoppedMount() {
    for (const pid_t child : {server_, holder_}) {
      if (child <= 0) continue;
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
    }
    if (!at_.empty() && Mounted()) ::umount2(at_.c_str(), MNT_DETACH);
  }

  StoppedMount(const StoppedMount&) = delete;
  StoppedMount& operator=(const StoppedMount&) = delete;

  // Empty where the mount stands stopped, a file held open on it; otherwise
  // why it could not be had.
  const std::string& why() const { return why_; }

 private:
  // The program `name` as the PATH finds it, or empty.
  static std::string InPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
      const std::string program = folder + "/" + name;
      if (::access(program.c_str(), X_OK) == 0) return program;
    }
    return {};
  }

  // Runs `body` in a child that dies with the test program; its process id.
  template <typename Body>
  static pid_t StartDying(const Body& body) {
    const pid_t child = ::fork();
    if (child == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      body();
      ::_exit(127);
    }
    return child;
  }

  bool Mounted() const {
    std::ifstream mounts("/proc/self/mountinfo");
    for (std::string line; std::getline(mounts, line);) {
      std::istringstream fields(line);
      std::string id, parent, device, root, point;
      if (fields >> id >> parent >> device >> root >> point && point == at_.string()) return true;
    }
    return false;
  }

  // Whether the server is stopped now; nothing once it has ended.
  std::optional<bool> Stopped() const {
    std::ifstream stat("/proc/" + std::to_string(server_) + "/stat");
    std::string text;
    if (!std::getline(stat, text)) return std::nullopt;
    const size_t name = text.rfind(')');
    if (name == std::string::npos || text.compare(name + 2, 1, "Z") == 0) return std::nullopt;
    return text.compare(name + 2, 1, "T") == 0;
  }

  std::filesystem::path at_;
  pid_t server_ = -1;
  pid_t holder_ = -1;
  std::string why_;
};

}  // namespace vesk::test

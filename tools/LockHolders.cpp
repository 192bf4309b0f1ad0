#include "tools/LockHolders.h"

#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/QuoteForMessage.h"

namespace vesk::tools {
namespace {

// A line of /proc/locks: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF";
// a waiter's has "->" after its number.
struct LockLine {
  bool flock = false;
  pid_t pid = 0;
  unsigned major = 0, minor = 0;
  unsigned long long inode = 0;
};

bool ReadLockLine(const std::string& line, LockLine& lock) {
  std::istringstream words(line);
  std::string number, kind, advisory, access, file;
  words >> number >> kind;
  if (kind == "->") return false;
  words >> advisory >> access >> lock.pid >> file;
  lock.flock = kind == "FLOCK";
  return words &&
         std::sscanf(file.c_str(), "%x:%x:%llu", &lock.major, &lock.minor, &lock.inode) == 3;
}

// The whole of a small file of /proc (its size shows as 0), or empty.
std::string ProcText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The parent of `pid` as /proc/PID/status gives it, or 0.
pid_t ParentOf(pid_t pid) {
  const std::string status = ProcText("/proc/" + std::to_string(pid) + "/status");
  constexpr std::string_view kField = "\nPPid:\t";
  const size_t at = status.find(kField);
  pid_t parent = 0;
  if (at != std::string::npos)
    std::from_chars(status.data() + at + kField.size(), status.data() + status.size(), parent);
  return parent;
}

}  // namespace

std::vector<pid_t> FlockHolders(std::string_view text, const struct stat& about) {
  std::vector<LockLine> onInode;
  std::istringstream lines{std::string(text)};
  for (std::string line; std::getline(lines, line);) {
    LockLine lock;
    if (ReadLockLine(line, lock) && lock.flock && lock.pid > 0 && lock.inode == about.st_ino)
      onInode.push_back(lock);
  }
  const auto onDevice = [&](const LockLine& lock) {
    return lock.major == major(about.st_dev) && lock.minor == minor(about.st_dev);
  };
  const bool deviceShown = std::any_of(onInode.begin(), onInode.end(), onDevice);
  std::vector<pid_t> holders;
  for (const LockLine& lock : onInode)
    if ((!deviceShown || onDevice(lock)) &&
        std::find(holders.begin(), holders.end(), lock.pid) == holders.end())
      holders.push_back(lock.pid);
  return holders;
}

std::vector<pid_t> FlockHolders(const struct stat& about) {
  return FlockHolders(ProcText("/proc/locks"), about);
}

bool IsThisOrAncestor(pid_t pid) {
  // A chain of parents ends at the first process (1) or at 0 (a parent out
  // of this PID namespace); the bound keeps a chain read amid exits finite.
  pid_t at = ::getpid();
  for (int step = 0; at > 0 && step < 4096; ++step) {
    if (at == pid) return true;
    if (at == 1) break;
    at = ParentOf(at);
  }
  return false;
}

std::string ProcessForMessage(pid_t pid) {
  std::string name = ProcText("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  const std::string process = "process " + std::to_string(pid);
  return name.empty() ? process : process + " " + QuoteForMessage(name);
}

}  // namespace vesk::tools

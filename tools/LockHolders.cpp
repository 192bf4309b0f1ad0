#include "tools/LockHolders.h"

#include <dirent.h>

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/QuoteForMessage.h"
#include "tools/OwnDescriptor.h"

namespace vesk::tools {
namespace {

// The whole of a small file of /proc (its size shows as 0), or empty.
std::string ProcText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The names in the folder `path`; none where it cannot be read.
std::vector<std::string> Names(const std::string& path) {
  std::vector<std::string> names;
  if (DIR* folder = ::opendir(path.c_str())) {
    while (const dirent* entry = ::readdir(folder)) names.emplace_back(entry->d_name);
    ::closedir(folder);
  }
  return names;
}

// Whether a descriptor's fdinfo shows its open holding a record lock: a line
// "lock:\t1: OFDLCK ADVISORY  WRITE -1 fe:00:1234 0 EOF", or one of POSIX.
bool HoldsARecordLock(const std::string& fdinfo) {
  std::istringstream lines(fdinfo);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string field, number, kind;
    if (words >> field >> number >> kind && field == "lock:" &&
        (kind == "OFDLCK" || kind == "POSIX"))
      return true;
  }
  return false;
}

}  // namespace

std::vector<pid_t> RecordLockHolders(const struct stat& about) {
  std::vector<pid_t> holders;
  for (const std::string& process : Names("/proc")) {
    pid_t pid = 0;
    const auto [end, err] = std::from_chars(process.data(), process.data() + process.size(), pid);
    if (err != std::errc{} || end != process.data() + process.size()) continue;
    const std::string folder = "/proc/" + process;
    for (const std::string& fd : Names(folder + "/fd")) {
      // The descriptor's file, known by stat(2) as `about` is (the device
      // number a lock line shows is its file system's, which on btrfs is
      // not a subvolume's), and first: only a descriptor on the file has
      // its fdinfo read.
      struct stat open {};
      if (::stat((folder + "/fd/" + fd).c_str(), &open) == 0 && SameFile(open, about) &&
          HoldsARecordLock(ProcText(folder + "/fdinfo/" + fd))) {
        holders.push_back(pid);
        break;
      }
    }
  }
  return holders;
}

std::string ProcessForMessage(pid_t pid) {
  std::string name = ProcText("/proc/" + std::to_string(pid) + "/comm");
  if (!name.empty() && name.back() == '\n') name.pop_back();
  const std::string process = "process " + std::to_string(pid);
  return name.empty() ? process : process + " " + QuoteForMessage(name);
}

}  // namespace vesk::tools

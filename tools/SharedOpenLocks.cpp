#include "tools/SharedOpenLocks.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <sstream>
#include <string>

#include "tools/OwnDescriptor.h"

namespace vesk::tools {
namespace {

// The text of /proc/self/fdinfo/NAME, or empty.
std::string FdInfo(const char* name) {
  const std::string path = std::string("/proc/self/fdinfo/") + name;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::string text;
  char chunk[1024];
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;)
    text.append(chunk, static_cast<size_t>(n));
  ::close(fd);
  return text;
}

// The locks that a descriptor's fdinfo shows its open holding on a file of
// inode `inode`: lines such as "lock:\t1: OFDLCK ADVISORY  WRITE -1
// fe:00:1234 0 EOF" and "lock:\t2: FLOCK  ADVISORY  WRITE 77 fe:00:1234 0 EOF".
// The device there is the file system's, which on btrfs is no subvolume's,
// so only the inode is compared here.
SharedOpenLocks LocksShown(const std::string& fdinfo, ino_t inode) {
  SharedOpenLocks shown;
  std::istringstream lines(fdinfo);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string field, number, kind, advisory, access, holder, file;
    if (!(words >> field >> number >> kind >> advisory >> access >> holder >> file) ||
        field != "lock:")
      continue;
    const size_t colon = file.rfind(':');
    ino_t on = 0;
    const char* end = file.data() + file.size();
    if (colon == std::string::npos ||
        std::from_chars(file.data() + colon + 1, end, on).ptr != end || on != inode)
      continue;
    shown.record = shown.record || kind == "OFDLCK";
    shown.flock = shown.flock || kind == "FLOCK";
  }
  return shown;
}

}  // namespace

SharedOpenLocks SharedOpenLocksOn(int fd, const struct stat& about) {
  SharedOpenLocks held;
  DIR* folder = ::opendir("/proc/self/fd");
  if (folder == nullptr) return held;
  const int listing = ::dirfd(folder);
  while (const dirent* entry = ::readdir(folder)) {
    int number = -1;
    const char* name = entry->d_name;
    const char* end = name + std::char_traits<char>::length(name);
    if (std::from_chars(name, end, number).ptr != end || number == fd || number == listing)
      continue;
    // Only a descriptor whose open shows a lock on a file of the same inode
    // is asked what file it is open on.
    const SharedOpenLocks shown = LocksShown(FdInfo(name), about.st_ino);
    struct stat open {};
    if ((shown.record || shown.flock) && ::fstat(number, &open) == 0 && SameFile(open, about)) {
      held.record = held.record || shown.record;
      held.flock = held.flock || shown.flock;
    }
  }
  ::closedir(folder);
  return held;
}

}  // namespace vesk::tools

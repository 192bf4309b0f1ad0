#include "tools/WriterLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <vector>

#include "platform/QuoteForMessage.h"
#include "tools/LockHolders.h"

namespace vesk::tools {
namespace {

// The line that says the program waits for the holders of `path`'s lock.
std::string WaitingLine(const std::string& path, const std::vector<pid_t>& holders) {
  std::string line = std::string(program_invocation_short_name) + ": waiting for " +
                     QuoteForMessage(path) + ", which another writer holds";
  for (size_t i = 0; i < holders.size(); ++i)
    line += (i == 0 ? " (" : ", ") + ProcessForMessage(holders[i]);
  return line + (holders.empty() ? "" : ")");
}

// Takes the lock if no one holds it: 0, EWOULDBLOCK where another does, or
// the reason it cannot be had (a file system that keeps no such locks).
int TryTheLock(int fd) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

int OpenRegular(const std::string& path, int flags) {
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0 && errno == EACCES && (flags & O_ACCMODE) == O_RDONLY)
    fd = ::open(path.c_str(), (flags & ~O_ACCMODE) | O_WRONLY);
  return fd;
}

void HoldTheWritersLock(int fd, const std::string& path) {
  if (TryTheLock(fd) != EWOULDBLOCK) return;  // taken, or a file system that keeps no locks
  struct stat about {};
  const std::vector<pid_t> holders =
      ::fstat(fd, &about) == 0 ? FlockHolders(about) : std::vector<pid_t>{};
  // None shown: let go of meanwhile, perhaps, and then there is no wait.
  if (holders.empty() && TryTheLock(fd) != EWOULDBLOCK) return;
  if (std::any_of(holders.begin(), holders.end(), IsThisOrAncestor)) return;
  std::cerr << WaitingLine(path, holders) << std::endl;
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

int OwnOpenOf(int fd) { return OpenRegular("/proc/self/fd/" + std::to_string(fd), O_RDONLY); }

}  // namespace vesk::tools

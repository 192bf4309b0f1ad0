#include "tools/WriterLock.h"

#include <errno.h>
#include <fcntl.h>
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

// Takes the write lock on the whole file open as `fd` with `command`
// (F_OFD_SETLK, which does not wait, or F_OFD_SETLKW): 0, EAGAIN where
// another holds it, or the reason it cannot be had (a file system that keeps
// no such locks).
int Lock(int fd, int command) {
  for (;;) {
    struct flock whole {};  // from the start, length 0: however long the file grows
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (::fcntl(fd, command, &whole) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

}  // namespace

void HoldTheWritersLock(int fd, const std::string& path) {
  if (Lock(fd, F_OFD_SETLK) != EAGAIN) return;  // taken, or a file system that keeps no locks
  struct stat about {};
  const std::vector<pid_t> holders =
      ::fstat(fd, &about) == 0 ? RecordLockHolders(about) : std::vector<pid_t>{};
  // None shown: let go of meanwhile, perhaps, and then there is no wait.
  if (holders.empty() && Lock(fd, F_OFD_SETLK) != EAGAIN) return;
  if (std::find(holders.begin(), holders.end(), ::getpid()) != holders.end()) return;
  std::cerr << WaitingLine(path, holders) << std::endl;
  Lock(fd, F_OFD_SETLKW);
}

int OwnOpenOf(int fd) {
  return ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_CLOEXEC);
}

}  // namespace vesk::tools

#include "tools/WriterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace vesk::tools {

int OpenRegular(const std::string& path, int flags) {
  flags |= O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  if (fd < 0 && errno == EACCES && (flags & O_ACCMODE) == O_RDONLY)
    fd = ::open(path.c_str(), (flags & ~O_ACCMODE) | O_WRONLY);
  return fd;
}

void WaitForTheWritersLock(int fd) {
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

int OwnOpenOf(int fd) { return OpenRegular("/proc/self/fd/" + std::to_string(fd), O_RDONLY); }

}  // namespace vesk::tools

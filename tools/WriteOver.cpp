#include "tools/WriteOver.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vesk::tools {
namespace {

// Gives the file back its old length, should a failed attempt have changed it.
void RestoreLength(int fd, off_t old) {
  struct stat now {};
  if (::fstat(fd, &now) == 0 && now.st_size != old && ::ftruncate(fd, old) != 0) {
    // Nothing more can be done: the failure itself is what is reported.
  }
}

}  // namespace

int WriteOver(int fd, std::string_view bytes, const FileCalls& calls) {
  struct stat about {};
  if (::fstat(fd, &about) != 0) return errno;
  const off_t old = about.st_size;
  const auto size = static_cast<off_t>(bytes.size());
  std::string_view head = bytes;  // what goes over the old bytes, last
  if (size > 0) {
    if (const int reserved = calls.reserve(fd, size); reserved == EOPNOTSUPP) {
      if (size > old) {
        const std::string_view tail = bytes.substr(static_cast<size_t>(old));
        const int error = ::lseek(fd, old, SEEK_SET) < 0 ? errno : WriteAll(calls, fd, tail);
        if (error != 0) {
          RestoreLength(fd, old);
          return error;
        }
        head = bytes.substr(0, static_cast<size_t>(old));
      }
    } else if (reserved != 0) {
      RestoreLength(fd, old);
      return reserved;
    }
  }
  if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
  if (const int error = WriteAll(calls, fd, head); error != 0) return error;
  return ::ftruncate(fd, size) == 0 ? 0 : errno;
}

}  // namespace vesk::tools

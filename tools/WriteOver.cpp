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

// Has the room for `bytes` before an old byte of the file (`old` bytes long)
// changes: reserved, or where the file system cannot reserve room, the bytes
// beyond the old end written there. `head` is then what is still to go over
// the old bytes, from the start. 0, or the reason (the file given its old
// length back).
int TakeRoom(int fd, std::string_view bytes, off_t old, const FileCalls& calls,
             std::string_view& head) {
  head = bytes;
  if (bytes.empty()) return 0;
  const auto size = static_cast<off_t>(bytes.size());
  int error = calls.reserve(fd, size);
  if (error == EOPNOTSUPP) {
    if (size <= old) return 0;
    const std::string_view tail = bytes.substr(static_cast<size_t>(old));
    error = ::lseek(fd, old, SEEK_SET) < 0 ? errno : WriteAll(calls, fd, tail);
    if (error == 0) head = bytes.substr(0, static_cast<size_t>(old));
  }
  if (error != 0) RestoreLength(fd, old);
  return error;
}

}  // namespace

int WriteOver(int fd, std::string_view bytes, const FileCalls& calls) {
  struct stat about {};
  if (::fstat(fd, &about) != 0) return errno;
  std::string_view head;
  if (const int error = TakeRoom(fd, bytes, about.st_size, calls, head); error != 0) return error;
  if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
  if (const int error = WriteAll(calls, fd, head); error != 0) return error;
  return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
}

}  // namespace vesk::tools

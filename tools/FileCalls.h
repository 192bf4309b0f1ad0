// The system calls with which the tools put a picture's bytes into a file and
// that file in its place, behind a seam: tests stand in for them to play a
// file system that cannot reserve room, a write that is stopped halfway, or a
// close or a rename that fails, a file system that shares blocks between
// files, an extended attribute that cannot be given, or a flush to the disk
// that fails.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace vesk::tools {

struct FileCalls {
  // As write(2): the bytes written, or -1 with errno set.
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  // Reserves the room for the `size` bytes from `from` of the open file `fd`
  // without changing its length or a byte it holds: 0, or the reason as an
  // errno value (EOPNOTSUPP where the file system cannot).
  std::function<int(int fd, off_t from, off_t size)> reserve;
  // Gives the open file `to` the first `size` bytes of the open file `from`
  // (a whole number of blocks) as blocks the two share, in one call that
  // needs no more room (FICLONERANGE): 0, or the reason as an errno value
  // (EOPNOTSUPP, EXDEV or EINVAL where the file system shares no blocks).
  // A `size` of 0 gives nothing and only asks whether it could.
  std::function<int(int to, int from, off_t size)> clone;
  // As close(2) and rename(2), but 0 or the reason as an errno value.
  std::function<int(int fd)> close;
  std::function<int(const char* from, const char* to)> rename;
  // Gives the open file `fd` the extended attribute `name` (an access
  // control list is one: system.posix_acl_access), made or replaced, as
  // fsetxattr(2): 0, or the reason as an errno value.
  std::function<int(int fd, const char* name, const void* value, size_t size)> setAttribute;
  // Has the open file (or folder) `fd` on the disk, its bytes and what says
  // where they are, as fsync(2): 0, or the reason as an errno value. A file
  // system that keeps nothing to flush (EINVAL, ENOSYS) answers 0.
  std::function<int(int fd)> sync;
};

// The system's own calls: write(2), fallocate(2) keeping the length,
// ioctl(2) FICLONERANGE, close(2), rename(2), fsetxattr(2) and fsync(2).
const FileCalls& SystemFileCalls();

// Writes all of `bytes` to `fd` with `calls.write`, again after an
// interruption: 0, or the reason as an errno value.
int WriteAll(const FileCalls& calls, int fd, std::string_view bytes);

}  // namespace vesk::tools

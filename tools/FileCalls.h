// The two system calls with which the tools put a picture's bytes into a
// file, behind a seam: tests stand in for them to play a file system that
// cannot reserve room, or a write that is stopped halfway.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string_view>

namespace vesk::tools {

struct FileCalls {
  // As write(2): the bytes written, or -1 with errno set.
  std::function<ssize_t(int fd, const void* data, size_t size)> write;
  // Reserves the first `size` bytes of the open file `fd` (making it that
  // long when it is shorter) without changing a byte it holds: 0, or the
  // reason as an errno value (EOPNOTSUPP where the file system cannot).
  std::function<int(int fd, off_t size)> reserve;
};

// The system's own calls: write(2) and fallocate(2).
const FileCalls& SystemFileCalls();

// Writes all of `bytes` to `fd` with `calls.write`, again after an
// interruption: 0, or the reason as an errno value.
int WriteAll(const FileCalls& calls, int fd, std::string_view bytes);

}  // namespace vesk::tools

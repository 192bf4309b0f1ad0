#include "tools/FileCalls.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <stdio.h>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>

namespace vesk::tools {

const FileCalls& SystemFileCalls() {
  // A function-local static, so it is built once, on the first call, and every caller gets the
  // same object.
  static const FileCalls calls{
      [](int fd, const void* data, size_t size) { return ::write(fd, data, size); },
      [](int fd, off_t from, off_t size) {
        return ::fallocate(fd, FALLOC_FL_KEEP_SIZE, from, size) == 0 ? 0 : errno;
      },
      [](int to, int from, off_t size) {
        file_clone_range range{};
        range.src_fd = from;
        range.src_length = static_cast<__u64>(size);
        // A length of 0 would mean "to the end": asking with an empty
        // range of a file opens nothing and changes nothing.
        return ::ioctl(to, FICLONERANGE, &range) == 0 ? 0 : errno;
      },
      [](int fd) { return ::close(fd) == 0 ? 0 : errno; },
      [](const char* from, const char* to) { return ::rename(from, to) == 0 ? 0 : errno; },
      [](int fd, const char* name, const void* value, size_t size) {
        return ::fsetxattr(fd, name, value, size, 0) == 0 ? 0 : errno;
      },
      [](int fd) {
        if (::fsync(fd) == 0) return 0;
        // EINVAL or ENOSYS means the file system keeps nothing to flush, so it answers 0 as
        // success.
        return errno == EINVAL || errno == ENOSYS ? 0 : errno;
      },
  };
  return calls;
}

int WriteAll(const FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = calls.write(fd, bytes.data(), bytes.size());
    // An interrupted write is asked again; a short one keeps the rest: 10 bytes with 4 taken
    // leaves 6 for the next round.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;  // nothing taken, and no reason given
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace vesk::tools

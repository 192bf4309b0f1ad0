#include "tools/WriteOver.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace vesk::tools {
namespace {

// Gives the file back its old length, should a failed attempt have changed it
// (or have reserved room beyond it).
void RestoreLength(int fd, off_t old) {
  if (::ftruncate(fd, old) != 0) {
    // Nothing more can be done: the failure itself is what is reported.
  }
}

// EFBIG when a file-size limit (`ulimit -f`) forbids a file of `end` bytes,
// which a reservation that keeps the length does not find; otherwise 0.
int WithinSizeLimit(off_t end) {
  struct rlimit limit {};
  if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
  return static_cast<rlim_t>(end) > limit.rlim_cur ? EFBIG : 0;
}

// Gives the holes of the file's first `end` bytes their room, where room
// cannot be reserved, by writing over each hole the zero bytes it reads as:
// not a byte changes. 0, or the reason.
int FillHoles(int fd, off_t end, const FileCalls& calls) {
  static const std::string kZeros(65536, '\0');
  for (off_t at = 0; at < end;) {
    const off_t hole = ::lseek(fd, at, SEEK_HOLE);
    if (hole < 0) return errno == EINVAL ? 0 : errno;  // a file system that shows no holes
    if (hole >= end) return 0;
    off_t data = ::lseek(fd, hole, SEEK_DATA);
    if (data < 0 && errno != ENXIO) return errno;
    data = data < 0 ? end : std::min(data, end);
    if (::lseek(fd, hole, SEEK_SET) < 0) return errno;
    for (off_t left = data - hole; left > 0;) {
      const auto chunk = static_cast<size_t>(std::min<off_t>(left, kZeros.size()));
      if (const int error = WriteAll(calls, fd, {kZeros.data(), chunk}); error != 0) return error;
      left -= static_cast<off_t>(chunk);
    }
    at = data;
  }
  return 0;
}

// Has the room for `bytes` before an old byte of the file (`old` bytes long)
// changes: reserved, or where the file system cannot reserve room, the bytes
// beyond the old end written there and the holes under the new bytes filled.
// `head` is then what is still to go over the old bytes, from the start. 0,
// or the reason (the file given its old length back).
int TakeRoom(int fd, std::string_view bytes, off_t old, const FileCalls& calls,
             std::string_view& head) {
  head = bytes;
  if (bytes.empty()) return 0;
  const auto size = static_cast<off_t>(bytes.size());
  if (const int error = WithinSizeLimit(size); error != 0) return error;
  int error = calls.reserve(fd, 0, size);
  if (error == EOPNOTSUPP) {
    error = 0;
    if (size > old) {
      const std::string_view tail = bytes.substr(static_cast<size_t>(old));
      error = ::lseek(fd, old, SEEK_SET) < 0 ? errno : WriteAll(calls, fd, tail);
      if (error == 0) head = bytes.substr(0, static_cast<size_t>(old));
    }
    if (error == 0) error = FillHoles(fd, std::min(size, old), calls);
  }
  if (error != 0) RestoreLength(fd, old);
  return error;
}

// Whether an error of a clone says only that the file system shares no
// blocks (or none between these two files), so the file is written over.
bool SharesNoBlocks(int error) {
  return error == EOPNOTSUPP || error == EXDEV || error == EINVAL || error == ENOTTY ||
         error == ENOSYS;
}

// An unnamed file of this program's own in `folder`, for the new bytes:
// never seen by anyone, gone when closed.
class OwnFile {
 public:
  explicit OwnFile(const std::string& folder)
      : fd_(::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600)) {}
  ~OwnFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OwnFile(const OwnFile&) = delete;
  OwnFile& operator=(const OwnFile&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

constexpr int kNotShared = -1;  // not an errno value: write the file over

// Gives the file `fd` (`old` bytes long) the new bytes as blocks shared with
// a file of its own holding them: 0, the reason, or kNotShared where the
// file system shares no blocks or no file of its own can be made beside it.
int GiveSharedBlocks(int fd, std::string_view bytes, off_t old, const FileCalls& calls,
                     const std::string& folder) {
  const OwnFile own(folder);
  if (own.fd() < 0) return kNotShared;
  if (const int error = calls.clone(fd, own.fd(), 0); error != 0)
    return SharesNoBlocks(error) ? kNotShared : error;
  const auto size = static_cast<off_t>(bytes.size());
  if (const int error = WithinSizeLimit(size); error != 0) return error;
  if (const int error = WriteAll(calls, own.fd(), bytes); error != 0) return error;
  // Whole blocks are shared; the last one is filled out with zeros, which
  // take no more room than the block itself, and cut off again below.
  struct stat about {};
  if (::fstat(own.fd(), &about) != 0) return errno;
  const off_t block = about.st_blksize > 0 ? about.st_blksize : 4096;
  const off_t whole = (size + block - 1) / block * block;
  if (::ftruncate(own.fd(), whole) != 0) return errno;
  if (const int error = calls.clone(fd, own.fd(), whole); error != 0) {
    if (SharesNoBlocks(error)) return kNotShared;
    RestoreLength(fd, old);
    return error;
  }
  return ::ftruncate(fd, size) == 0 ? 0 : errno;
}

}  // namespace

int WriteOver(int fd, std::string_view bytes, const FileCalls& calls, const std::string& folder) {
  struct stat about {};
  if (::fstat(fd, &about) != 0) return errno;
  if (!bytes.empty()) {
    const int shared = GiveSharedBlocks(fd, bytes, about.st_size, calls, folder);
    if (shared != kNotShared) return shared;
  }
  std::string_view head;
  if (const int error = TakeRoom(fd, bytes, about.st_size, calls, head); error != 0) return error;
  if (::lseek(fd, 0, SEEK_SET) < 0) return errno;
  if (const int error = WriteAll(calls, fd, head); error != 0) return error;
  return ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 ? 0 : errno;
}

int WriteWhereItStands(int fd, std::string_view bytes, const FileCalls& calls) {
  struct stat about {};
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fstat(fd, &about) != 0) return errno;
  const off_t at = (flags & O_APPEND) != 0 ? about.st_size : ::lseek(fd, 0, SEEK_CUR);
  if (at < 0) return errno;
  const auto size = static_cast<off_t>(bytes.size());
  int error = WithinSizeLimit(at + size);
  if (error == 0 && size > 0) error = calls.reserve(fd, at, size);
  if (error == EOPNOTSUPP) error = 0;  // found by the write itself, then undone
  if (error == 0) error = WriteAll(calls, fd, bytes);
  if (error != 0) {
    RestoreLength(fd, about.st_size);
    if ((flags & O_APPEND) == 0 && ::lseek(fd, at, SEEK_SET) < 0) {
      // The descriptor stays where the failed write left it.
    }
  }
  return error;
}

}  // namespace vesk::tools

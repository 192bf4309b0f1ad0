#include "tools/ToolOutput.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/OutputTarget.h"

namespace vesk::tools {
namespace {

using Kind = OutputTarget::Kind;

std::string Reason(int error) { return std::strerror(error); }

// Empty when `error` is 0, otherwise the reason.
std::string Outcome(int error) { return error == 0 ? std::string() : Reason(error); }

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A new file in the folder of `path`, open for writing, under a short name of
// its own (so that any name the system takes for `path` works beside it);
// -1 with errno set when none can be made.
int CreateBeside(const std::string& path, std::string& temporary) {
  const std::string folder = FolderOf(path);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary = folder + ".vesk-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

// Opens what is written in place: a file with several names from its start,
// anything else at its end, as a shell's `>>` does (a log that a descriptor
// of another program appends to is never cut short).
int OpenInPlace(const OutputTarget& target, int flags) {
  if (target.kind == Kind::Special) flags |= O_APPEND;
  return ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | flags);
}

// Into a descriptor of this program, where it stands: after the text the tool
// has printed to it so far, which goes out first.
std::string WriteToDescriptor(int fd, std::string_view bytes) {
  std::fflush(nullptr);
  return WriteAll(fd, bytes) ? std::string() : Reason(errno);
}

// Writes in place. A file with more names than one is written so, as careful
// editors do: a new file would take only this name and leave the others
// showing the old picture, which is not what linking them asked for. Its room
// is taken first, so that a full disk is found before the old bytes are
// touched, and what is left of a longer old file is cut off after.
std::string WriteInPlace(const OutputTarget& target, std::string_view bytes) {
  const int fd = OpenInPlace(target, 0);
  if (fd < 0) return Reason(errno);
  const bool file = target.kind == Kind::File;
  const auto size = static_cast<off_t>(bytes.size());
  int error = 0;
  if (file && size > 0 && ::fallocate(fd, 0, 0, size) != 0 && errno != EOPNOTSUPP) error = errno;
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  if (file && error == 0 && ::ftruncate(fd, size) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return Outcome(error);
}

// The new file takes the old one's owner (where the system lets this program
// give it) and then its mode, which a change of owner may have cut.
bool KeepOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Not allowed: the file is this program's, as a new one would be.
  }
  return ::fchmod(fd, old.st_mode & 07777) == 0;
}

std::string Replace(const OutputTarget& target, std::string_view bytes) {
  std::string temporary;
  const int fd = CreateBeside(target.path, temporary);
  if (fd < 0) return Reason(errno);
  int error = 0;
  if (target.kind == Kind::File && !KeepOwnerAndMode(fd, target.about)) error = errno;
  if (error == 0 && !WriteAll(fd, bytes)) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && ::rename(temporary.c_str(), target.path.c_str()) != 0) error = errno;
  if (error != 0) ::unlink(temporary.c_str());
  return Outcome(error);
}

// A pipe, a terminal, a device, another program's descriptor, or a file with
// more names than one (see WriteInPlace).
bool WrittenInPlace(const OutputTarget& target) {
  return target.kind == Kind::Special || (target.kind == Kind::File && target.about.st_nlink > 1);
}

}  // namespace

std::string TryOutput(const std::string& path) {
  const OutputTarget target = FindOutputTarget(path);
  if (target.error != 0) return Reason(target.error);
  if (target.kind == Kind::Folder) return Reason(EISDIR);
  if (target.kind == Kind::OwnDescriptor) {
    const int flags = ::fcntl(target.descriptor, F_GETFL);
    if (flags < 0) return Reason(errno);
    return (flags & O_ACCMODE) == O_RDONLY ? Reason(EBADF) : std::string();
  }
  if (WrittenInPlace(target)) {
    // Not blocking on a pipe that nothing reads yet: that is refused at once.
    const int fd = OpenInPlace(target, O_NONBLOCK);
    if (fd < 0) return Reason(errno);
    ::close(fd);
    return {};
  }
  std::string temporary;
  const int fd = CreateBeside(target.path, temporary);
  if (fd < 0) return Reason(errno);
  ::close(fd);
  ::unlink(temporary.c_str());
  return {};
}

std::string WriteWhole(const std::string& path, std::string_view bytes) {
  const OutputTarget target = FindOutputTarget(path);
  if (target.error != 0) return Reason(target.error);
  if (target.kind == Kind::Folder) return Reason(EISDIR);
  if (target.kind == Kind::OwnDescriptor) return WriteToDescriptor(target.descriptor, bytes);
  if (WrittenInPlace(target)) return WriteInPlace(target, bytes);
  return Replace(target, bytes);
}

}  // namespace vesk::tools

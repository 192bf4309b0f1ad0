#include "tools/OwnDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <string_view>

namespace vesk::tools {
namespace {

// The process (thread group) that the /proc folder open as `dir` belongs to,
// as its status file says, or -1.
pid_t ProcessOfFolder(int dir) {
  const int fd = ::openat(dir, "../status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  char text[4096];
  const ssize_t size = ::read(fd, text, sizeof text);
  ::close(fd);
  if (size <= 0) return -1;
  const std::string_view status(text, static_cast<size_t>(size));
  constexpr std::string_view kField = "\nTgid:\t";
  const size_t at = status.find(kField);
  if (at == std::string_view::npos) return -1;
  pid_t process = -1;
  const char* from = status.data() + at + kField.size();
  std::from_chars(from, status.data() + status.size(), process);
  return process;
}

}  // namespace

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int ProcessDescriptor(const std::string& folder, const std::string& name) {
  int number = -1;
  const auto [end, err] = std::from_chars(name.data(), name.data() + name.size(), number);
  if (err != std::errc{} || end != name.data() + name.size() || number < 0) return -1;
  const int dir = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return -1;
  // A descriptor folder is its process's (or thread's) "fd": held open, its
  // entry there is the very same folder.
  struct stat self {};
  struct stat entry {};
  const bool descriptors =
      ::fstat(dir, &self) == 0 && ::fstatat(dir, "../fd", &entry, 0) == 0 && SameFile(self, entry);
  const bool own = descriptors && ProcessOfFolder(dir) == ::getpid();
  ::close(dir);
  return own ? number : -1;
}

int PrintingDescriptorOn(const struct stat& about) {
  for (const int fd : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat open {};
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_ACCMODE) != O_RDONLY && ::fstat(fd, &open) == 0 &&
        SameFile(open, about))
      return fd;
  }
  return -1;
}

}  // namespace vesk::tools

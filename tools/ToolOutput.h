// What the developer tools share about their output files: a path is tried
// before any work is done, so one that cannot be written is said at once (not
// after a level has played); a file is written whole or not at all; and the
// exit codes are the same in every tool.
//
// Header-only: each folder under tools/ builds one program from its own
// sources.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace vesk::tools {

inline constexpr int ExitFailed = 1;        // a write, or the work, failed
inline constexpr int ExitBadArguments = 2;  // the command line is wrong

namespace detail {

// Where a write to `path` really goes: an existing file through its links,
// else `path` itself.
inline std::string Resolved(const std::string& path) {
  char real[PATH_MAX];
  if (::realpath(path.c_str(), real) != nullptr) return real;
  return path;
}

// What `path` names: a regular file or nothing yet (written by replacing it),
// a folder (not written), or something else (a terminal, /dev/null, a pipe:
// written into, never replaced).
enum class Target { Plain, Folder, Special };
inline Target KindOf(const std::string& path) {
  struct stat about {};
  if (::stat(path.c_str(), &about) != 0 || S_ISREG(about.st_mode)) return Target::Plain;
  return S_ISDIR(about.st_mode) ? Target::Folder : Target::Special;
}

// A file created beside `path` under a name of its own, open for writing;
// -1 with errno set when none can be made.
inline int CreateBeside(const std::string& path, std::string& temporary) {
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary =
        folder + "." + name + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(attempt);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

inline bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace detail

// Empty when `path` can be written the way WriteWhole writes it; otherwise
// the reason, as the system gives it. Nothing is left behind and an
// existing file is not touched.
inline std::string TryOutput(const std::string& path) {
  const std::string target = detail::Resolved(path);
  const detail::Target kind = detail::KindOf(target);
  if (kind == detail::Target::Folder) return std::strerror(EISDIR);
  if (kind == detail::Target::Special) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
  }
  std::string temporary;
  const int fd = detail::CreateBeside(target, temporary);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(temporary.c_str());
  return {};
}

// Writes `bytes` as the file `path`: into a new file beside it, which then
// takes the place of `path`, so that a write that fails (a full disk, say)
// leaves no file, neither a part of one nor an emptied old one. Empty when
// written, otherwise the reason.
inline std::string WriteWhole(const std::string& path, std::string_view bytes) {
  const std::string target = detail::Resolved(path);
  if (detail::KindOf(target) == detail::Target::Special) {
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    const bool written = detail::WriteAll(fd, bytes);
    const int error = errno;
    ::close(fd);
    return written ? std::string() : std::strerror(error);
  }
  std::string temporary;
  const int fd = detail::CreateBeside(target, temporary);
  if (fd < 0) return std::strerror(errno);
  bool written = detail::WriteAll(fd, bytes);
  int error = errno;
  if (::close(fd) != 0 && written) written = false, error = errno;
  if (written && ::rename(temporary.c_str(), target.c_str()) != 0) written = false, error = errno;
  if (!written) {
    ::unlink(temporary.c_str());
    return std::strerror(error);
  }
  return {};
}

}  // namespace vesk::tools

// What the developer tools share about their output file: it is tried
// before any work is done, so a path that cannot be written is said at once
// (not after a level has played), and the exit codes are the same in every
// tool.
//
// Header-only: each folder under tools/ builds one program from its own
// sources.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vesk::tools {

inline constexpr int ExitFailed = 1;        // a write, or the work, failed
inline constexpr int ExitBadArguments = 2;  // the command line is wrong

// Empty when `path` can be written: it is opened for writing (created when
// it is not there, and then removed again, so a run that fails later leaves
// nothing behind). Otherwise the reason, as the system gives it. An
// existing file is not truncated.
inline std::string TryOutput(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {};
  }
  if (errno != EEXIST) return std::strerror(errno);
  const int existing = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (existing < 0) return std::strerror(errno);
  ::close(existing);
  return {};
}

}  // namespace vesk::tools

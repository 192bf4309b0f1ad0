// The key script a tool is given by name, read whole or refused with the
// system's reason, as `cat` reads a file.
// Header-only: only the tools that play the game link the key-script reader.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>

#include "engine/driver/KeyScript.h"
#include "tools/OutputTarget.h"
#include "tools/OwnDescriptor.h"

namespace vesk::tools {
namespace keyscript_detail {

// This program's descriptor that `path` names through /proc; -1 for a name
// of anything else (a file, under whatever name, is opened anew).
inline int NamedDescriptor(const std::string& path) {
  const OutputTarget target = FindOutputTarget(path);
  if (target.kind != OutputTarget::Kind::OwnDescriptor) return -1;
  const std::string folder = FolderOf(target.path);
  return ProcessDescriptor(folder, target.path.substr(folder.size())) == target.descriptor
             ? target.descriptor
             : -1;
}

// The bytes of `fd` from where it stands, at most `most` of them: 0, or the
// reason as an errno value.
inline int ReadUpTo(int fd, size_t most, std::string& bytes) {
  char chunk[65536];
  while (bytes.size() < most) {
    const ssize_t n = ::read(fd, chunk, std::min(sizeof chunk, most - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    bytes.append(chunk, static_cast<size_t>(n));
  }
  return 0;
}

inline KeyScript Refused(int error) {
  KeyScript script;
  script.error = std::strerror(error);
  return script;
}

}  // namespace keyscript_detail

// The script named `path`. A name of one of this program's own descriptors
// (/dev/stdin, /dev/fd/N, /proc/self/fd/N, ...) is read from that descriptor
// where it stands, so a standard input that was closed when the tool
// started is refused ("Bad file descriptor"), never read as empty. A read
// that fails is refused with its reason (a device's "Input/output error"),
// as a name that cannot be opened or a folder is; a script longer than
// KeyScriptMaxBytes is read no further than one byte past it. `read`, where
// given, is told what was read (as fstat says), so that an output can be
// checked against it.
inline KeyScript ReadKeyScriptArgument(const std::string& path, struct stat* read = nullptr) {
  using namespace keyscript_detail;
  const int own = NamedDescriptor(path);
  const int fd = own >= 0 ? own : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Refused(errno);
  if (read != nullptr && ::fstat(fd, read) != 0) *read = {};
  std::string bytes;
  const int error = ReadUpTo(fd, KeyScriptMaxBytes + 1, bytes);
  if (own < 0) ::close(fd);
  if (error != 0) return Refused(error);
  std::istringstream in(bytes);
  return ReadKeyScript(in);
}

}  // namespace vesk::tools

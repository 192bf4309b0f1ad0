#include "tools/ToolOutput.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "engine/driver/QuoteForMessage.h"
#include "tools/OutputPlan.h"
#include "tools/OwnDescriptor.h"
#include "tools/TemporaryFile.h"
#include "tools/WriteOver.h"

namespace vesk::tools {
namespace {

using Kind = OutputTarget::Kind;
using Way = OutputPlan::Way;

// Empty when `error` is 0, otherwise the reason.
std::string Outcome(int error) { return error == 0 ? std::string() : std::strerror(error); }

// While a picture is written, a file-size limit (`ulimit -f`) fails the write
// with EFBIG, said as any failed write is, instead of ending the program with
// SIGXFSZ in the middle of it.
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &former_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &former_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction former_ {};
};

// Opens what is written in place. A pipe's open waits for a reader, as a
// shell's `>` does; a terminal, a device or another program's descriptor is
// written at its end, as a shell's `>>` does (a log that another program
// appends to is never cut short); a file from its start.
int OpenInPlace(const OutputTarget& target, int flags) {
  if (target.kind == Kind::Special && !target.IsPipe()) flags |= O_APPEND;
  return ::open(target.path.c_str(), O_WRONLY | O_CLOEXEC | flags);
}

// Into a descriptor of this program, where it stands: after the text the tool
// has printed to it so far, which goes out first. A regular file gets the
// picture whole or is cut back to its old length.
std::string WriteToDescriptor(int fd, std::string_view bytes, const FileCalls& calls) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  struct stat about {};
  if (::fstat(fd, &about) == 0 && S_ISREG(about.st_mode))
    return Outcome(WriteWhereItStands(fd, bytes, calls));
  return Outcome(WriteAll(calls, fd, bytes));
}

std::string WriteInPlace(const OutputTarget& target, std::string_view bytes,
                         const FileCalls& calls) {
  const int fd = OpenInPlace(target, 0);
  if (fd < 0) return Outcome(errno);
  int error = target.kind == Kind::File ? WriteOver(fd, bytes, calls, FolderOf(target.path))
                                        : WriteAll(calls, fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return Outcome(error);
}

// Gives the new file the old one's owner and group, then its mode (which a
// change of owner may have cut): whether it has them all now.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0 || ::fchmod(fd, old.st_mode & 07777) != 0)
    return false;
  struct stat now {};
  return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
         (now.st_mode & 07777) == (old.st_mode & 07777);
}

// A new file beside the target takes its place; where it cannot be given the
// old file's owner, group and mode (which the plan foresees in the usual
// cases), it goes and the old file is written in place, as `>` writes it.
std::string Replace(const OutputTarget& target, std::string_view bytes, const FileCalls& calls) {
  {
    TemporaryFile file(target.path);
    if (file.fd() < 0) return Outcome(file.error());
    if (target.kind != Kind::File || TakeOwnerAndMode(file.fd(), target.about)) {
      int error = WriteAll(calls, file.fd(), bytes);
      if (error == 0) error = file.TakePlace(calls);
      return Outcome(error);
    }
  }
  return WriteInPlace(target, bytes, calls);
}

}  // namespace

std::string TryOutput(const std::string& path) {
  const OutputPlan plan = PlanOutput(path);
  switch (plan.way) {
    case Way::Refused: return Outcome(plan.error);
    case Way::Descriptor: return {};
    case Way::InPlace:
      if (plan.target.kind == Kind::Special && !plan.target.IsPipe()) {
        // A device or another program's descriptor: opened without waiting,
        // which says at once when it cannot be (a socket, say).
        const int fd = OpenInPlace(plan.target, O_NONBLOCK);
        if (fd < 0) return Outcome(errno);
        ::close(fd);
      }
      return {};
    case Way::Replace: break;
  }
  const TemporaryFile trial(plan.target.path);
  return Outcome(trial.error());
}

std::string WriteWhole(const std::string& path, std::string_view bytes, const FileCalls& calls) {
  const FileSizeSignalIgnored limitSaid;
  const OutputPlan plan = PlanOutput(path);
  switch (plan.way) {
    case Way::Refused: return Outcome(plan.error);
    case Way::Descriptor: return WriteToDescriptor(plan.target.descriptor, bytes, calls);
    case Way::InPlace: return WriteInPlace(plan.target, bytes, calls);
    case Way::Replace: break;
  }
  return Replace(plan.target, bytes, calls);
}

bool WrittenAnewEachTime(const std::string& path) {
  const OutputPlan plan = PlanOutput(path);
  return plan.way == Way::Replace || (plan.way == Way::InPlace && plan.target.kind == Kind::File);
}

bool GoesToStandardOutput(const std::string& path) {
  const OutputTarget target = FindOutputTarget(path);
  struct stat out {};
  struct stat there {};
  return target.kind == Kind::OwnDescriptor && ::fstat(STDOUT_FILENO, &out) == 0 &&
         ::fstat(target.descriptor, &there) == 0 && SameFile(out, there);
}

std::string CannotWrite(const std::string& path, const std::string& why) {
  return "cannot write " + QuoteForMessage(path) + ": " + why;
}

}  // namespace vesk::tools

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
#include "tools/EndingSignals.h"
#include "tools/FileAttributes.h"
#include "tools/OutputPlan.h"
#include "tools/OwnDescriptor.h"
#include "tools/TemporaryFile.h"
#include "tools/WriteOver.h"
#include "tools/WriterLock.h"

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

// Opens the stream `path` leads to (`target`) to write into, by that name.
// A pipe is opened as `>` opens it (refused where `>` is: another user's
// pipe in a sticky folder, with fs.protected_fifos), and its open waits for
// a reader, as a shell's `>` does; a terminal, a device or another program's
// descriptor is written at its end, as a shell's `>>` does (a log that
// another program appends to is never cut short).
int OpenInPlace(const std::string& path, const OutputTarget& target, int flags) {
  if (target.IsPipe()) return OpenAsRedirected(path, flags);
  return ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | flags);
}

// Whether `fd` was opened on the stream that `target` describes, and not on
// a file that the open made where a pipe was taken away meanwhile.
bool OpenedOn(int fd, const OutputTarget& target) {
  struct stat opened {};
  return !target.IsPipe() || (::fstat(fd, &opened) == 0 && SameFile(opened, target.about));
}

// Into a descriptor of this program (`path` names it), where it stands: after
// the text the tool has printed to it so far, which goes out first. A regular
// file gets the picture whole or is cut back to its old length, one writer
// at a time, and an ending signal waits for the write to end.
std::string WriteToDescriptor(const std::string& path, int fd, std::string_view bytes,
                              const FileCalls& calls) {
  std::cout.flush();
  std::cerr.flush();
  std::fflush(nullptr);
  struct stat about {};
  if (::fstat(fd, &about) != 0 || !S_ISREG(about.st_mode))
    return Outcome(WriteAll(calls, fd, bytes));
  const int held = OwnOpenOf(fd);
  if (held >= 0) HoldTheWritersLock(held, path);
  int error = 0;
  {
    const EndingSignalsDeferred ending;
    error = WriteWhereItStands(fd, bytes, calls);
  }
  if (held >= 0) CloseOutput(held);
  return Outcome(error);
}

// A pipe, a terminal, a device or another program's descriptor, open as
// `fd`, written into as it comes, then closed.
std::string WriteIntoStream(int fd, std::string_view bytes, const FileCalls& calls) {
  int error = WriteAll(calls, fd, bytes);
  if (::close(fd) != 0 && error == 0) error = errno;
  return Outcome(error);
}

// The regular file open as `fd`, written over from its start with the room
// taken first, had on the disk, then closed: 0, or the reason. An ending
// signal waits for the write to end, so that the file holds either picture
// whole, never a part of each; a flush that fails is said as a failed write.
// The close can be the first to learn of a failed write (NFS says so there).
int WriteInPlace(const OutputTarget& target, int fd, std::string_view bytes,
                 const FileCalls& calls) {
  int error = 0;
  {
    const EndingSignalsDeferred ending;
    error = WriteOver(fd, bytes, calls, FolderOf(target.path));
  }
  if (error == 0) error = calls.sync(fd);
  if (CloseOutput(fd) != 0 && error == 0) error = errno;
  return error;
}

// Gives the new file the old one's owner and group, its extended attributes
// (its access control list among them), then its mode (which a change of
// owner may have cut): whether it has them all now. Until then the new
// file is its maker's alone (made with mode 600).
bool TakeOwnerAndAttributes(int old, int fd, const struct stat& about, const FileCalls& calls) {
  if (::fchown(fd, about.st_uid, about.st_gid) != 0 ||
      CopyExtendedAttributes(old, fd, calls) != 0 || ::fchmod(fd, about.st_mode & 07777) != 0)
    return false;
  struct stat now {};
  return ::fstat(fd, &now) == 0 && now.st_uid == about.st_uid && now.st_gid == about.st_gid &&
         (now.st_mode & 07777) == (about.st_mode & 07777);
}

// A new file beside the target takes its place: where the target is a file
// (open as `old`, its writer's lock held), it is given the old one's file
// attributes while still empty, and its owner, group, extended attributes
// and mode once written; where it cannot be given them all (which the plan
// foresees in the usual cases), it goes and the old file is written in place,
// as `>` writes it.
std::string Replace(const OutputTarget& target, int old, std::string_view bytes,
                    const FileCalls& calls) {
  {
    TemporaryFile file(target.path, old >= 0 ? 0600 : 0666);
    if (file.fd() < 0) return Outcome(file.error());
    if (old >= 0) CopyFileFlags(old, file.fd());
    if (const int error = WriteAll(calls, file.fd(), bytes); error != 0) return Outcome(error);
    if (old < 0 || TakeOwnerAndAttributes(old, file.fd(), target.about, calls))
      return Outcome(file.TakePlace(calls));
  }
  const int fd = ::fcntl(old, F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return Outcome(errno);
  return Outcome(WriteInPlace(target, fd, bytes, calls));
}

// Whether the file open as `fd` is still the file that `plan` would write:
// `path` leads there, and it is written the same way.
bool StillPlanned(int fd, const std::string& path, const OutputPlan& plan) {
  struct stat held {};
  const OutputPlan now = PlanOutput(path);
  return ::fstat(fd, &held) == 0 && now.way == plan.way && now.target.kind == Kind::File &&
         now.target.path == plan.target.path && SameFile(now.target.about, held);
}

}  // namespace

std::string TryOutput(const std::string& path) {
  const OutputPlan plan = PlanOutput(path);
  switch (plan.way) {
    case Way::Refused: return Outcome(plan.error);
    case Way::Descriptor: return {};
    case Way::InPlace:
    case Way::Replace: break;
  }
  if (plan.target.kind == Kind::File ||
      (plan.target.kind == Kind::Special && !plan.target.IsPipe())) {
    // Opened as the write will open it, without waiting and without a byte
    // changed, which says at once where it cannot be: where `>` is refused,
    // or a socket, say. A device is given an empty write, which one that
    // takes no bytes at all refuses (/dev/full). What would only have to
    // wait (a file under another program's lease, a terminal that another
    // program's write holds or that is stopped) is no refusal: the write
    // waits for it then, as `>` does.
    const int fd = plan.target.kind == Kind::File ? OpenAsRedirected(path, O_NONBLOCK)
                                                  : OpenInPlace(path, plan.target, O_NONBLOCK);
    int error = fd < 0 ? errno : 0;
    if (fd >= 0) {
      if (plan.target.kind == Kind::Special && ::write(fd, "", 0) < 0) error = errno;
      CloseOutput(fd);
    }
    if (error != 0 && error != EWOULDBLOCK) return Outcome(error);
  }
  if (plan.way == Way::InPlace) return {};
  const TemporaryFile trial(plan.target.path);
  return Outcome(trial.error());
}

std::string WriteWhole(const std::string& path, std::string_view bytes, const FileCalls& calls) {
  const FileSizeSignalIgnored limitSaid;
  for (;;) {
    const OutputPlan plan = PlanOutput(path);
    switch (plan.way) {
      case Way::Refused: return Outcome(plan.error);
      case Way::Descriptor: return WriteToDescriptor(path, plan.target.descriptor, bytes, calls);
      case Way::InPlace:
        if (plan.target.kind != Kind::File) {
          // A pipe may wait for its reader, for as long as it takes, and a
          // signal ends that wait.
          const int fd = OpenInPlace(path, plan.target, 0);
          if (fd < 0) return Outcome(errno);
          if (OpenedOn(fd, plan.target)) return WriteIntoStream(fd, bytes, calls);
          ::close(fd);
          continue;
        }
        break;
      case Way::Replace:
        if (plan.target.kind != Kind::File) return Replace(plan.target, -1, bytes, calls);
        break;
    }
    // A file: opened by its name as `>` opens it, so that it is refused where
    // `>` is, and held from before its first change to the end of its write.
    // A writer that held it meanwhile may have replaced it, or given it a
    // second name: then the file is judged again.
    const bool replaced = plan.way == Way::Replace;
    const int fd = OpenAsRedirected(path, 0);
    if (fd < 0) return Outcome(errno);
    HoldTheWritersLock(fd, path);
    if (!StillPlanned(fd, path, plan)) {
      CloseOutput(fd);
      continue;
    }
    if (!replaced) return Outcome(WriteInPlace(plan.target, fd, bytes, calls));
    const std::string written = Replace(plan.target, fd, bytes, calls);
    CloseOutput(fd);
    return written;
  }
}

bool WrittenAnewEachTime(const std::string& path) {
  const OutputPlan plan = PlanOutput(path);
  return plan.way == Way::Replace || (plan.way == Way::InPlace && plan.target.kind == Kind::File);
}

bool WritesInto(const std::string& path, const struct stat& input) {
  if (!S_ISREG(input.st_mode)) return false;
  const OutputTarget target = FindOutputTarget(path);
  struct stat there {};
  switch (target.kind) {
    case Kind::OwnDescriptor:
      return ::fstat(target.descriptor, &there) == 0 && SameFile(there, input);
    // Another program's descriptor (/proc/PID/fd/N) is described by the file
    // it is open on, as the write would open it.
    case Kind::File:
    case Kind::Special: return SameFile(target.about, input);
    case Kind::New:
    case Kind::Folder: break;
  }
  return false;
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

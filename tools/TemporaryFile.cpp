#include "tools/TemporaryFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "tools/EndingSignals.h"
#include "tools/OutputTarget.h"

namespace vesk::tools {
namespace {

// The one state shared with a signal handler, as only a global can
// be: the temporary file to remove when the program is ended (a path of its
// own, which the handler can read at any moment without a lock), whether it
// is set, and the actions that the handler stands in for meanwhile.
struct PendingRemoval {
  char path[PATH_MAX] = {};
  std::atomic<bool> set{false};
  EndingActions actions;
};
static_assert(std::atomic<bool>::is_always_lock_free, "read by a signal handler");
PendingRemoval gPendingRemoval;

// Removes the temporary file, then ends the program as the signal would have
// without the handler (so a parent sees it killed by that signal), with
// nothing but calls that are safe in a signal handler. The signal is blocked
// while the handler runs: raised here, it ends the program as it returns.
extern "C" void RemoveTemporaryThenEnd(int signal) {
  if (gPendingRemoval.set.load()) ::unlink(gPendingRemoval.path);
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  ::sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}

// Registers `path` for removal when an ending signal's default action would
// end the program; false when another file is registered already (or the
// path is too long to be made anyway).
bool RegisterRemoval(const std::string& path) {
  if (gPendingRemoval.set.load() || path.size() >= sizeof gPendingRemoval.path) return false;
  path.copy(gPendingRemoval.path, path.size());
  gPendingRemoval.path[path.size()] = '\0';
  gPendingRemoval.set.store(true);
  StandInForEnding(RemoveTemporaryThenEnd, gPendingRemoval.actions);
  return true;
}

void UnregisterRemoval() {
  StandDownForEnding(gPendingRemoval.actions);
  gPendingRemoval.set.store(false);
}

// Has the entries of the folder of `target` on the disk: 0, or the reason. A
// folder that cannot be opened to read (one that may only be written and
// searched) cannot be flushed by this program, and is left to the system.
int SyncFolderOf(const std::string& target, const FileCalls& calls) {
  const std::string folder = FolderOf(target);
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  const int error = calls.sync(fd);
  ::close(fd);
  return error;
}

}  // namespace

std::string TemporaryName(const std::string& target, long longestName, pid_t pid, int attempt) {
  const std::string folder = FolderOf(target);
  std::string name = target.substr(folder.size());
  const std::string tail = ".vesk-" + std::to_string(pid) + "-" + std::to_string(attempt);
  const long room = longestName - 1 - static_cast<long>(tail.size());
  if (static_cast<long>(name.size()) > room) {
    // Cut before a character's first byte, never inside a character.
    size_t cut = room > 0 ? static_cast<size_t>(room) : 0;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    name.resize(cut);
  }
  return folder + "." + name + tail;
}

TemporaryFile::TemporaryFile(const std::string& target, mode_t mode) : target_(target) {
  const std::string folder = FolderOf(target);
  long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  const EndingSignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = TemporaryName(target, longest, ::getpid(), attempt);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error_ = errno;
    path_.clear();  // the last name tried may be another's file
    return;
  }
  registered_ = RegisterRemoval(path_);
}

TemporaryFile::~TemporaryFile() {
  if (path_.empty()) return;  // none made, or it took the target's place
  ::close(fd_);
  const EndingSignalsHeld held;
  ::unlink(path_.c_str());
  if (registered_) UnregisterRemoval();
}

int TemporaryFile::TakePlace(const FileCalls& calls) {
  if (path_.empty()) return error_;
  int error = calls.sync(fd_);
  const int closed = calls.close(fd_);
  if (error == 0) error = closed;
  fd_ = -1;
  {
    const EndingSignalsHeld held;
    if (error == 0) error = calls.rename(path_.c_str(), target_.c_str());
    if (error != 0) ::unlink(path_.c_str());
    if (registered_) UnregisterRemoval();
    registered_ = false;
    path_.clear();
  }
  return error == 0 ? SyncFolderOf(target_, calls) : error;
}

}  // namespace vesk::tools

#include "tools/TemporaryFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>

#include "tools/OutputTarget.h"

namespace vesk::tools {
namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kEndingCount = sizeof kEndingSignals / sizeof kEndingSignals[0];

// The one state shared with a signal handler, as only a global can
// be: the temporary file to remove when the program is ended (a path of its
// own, which the handler can read at any moment without a lock), whether it
// is set, and the actions that the handler stands in for meanwhile.
struct PendingRemoval {
  char path[PATH_MAX] = {};
  std::atomic<bool> set{false};
  struct sigaction former[kEndingCount] = {};
  bool replaced[kEndingCount] = {};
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

// The ending signals held back on this thread while the file and its
// registration change together, so that neither is seen without the other.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t ending;
    ::sigemptyset(&ending);
    for (const int signal : kEndingSignals) ::sigaddset(&ending, signal);
    ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Registers `path` for removal when an ending signal's default action would
// end the program; false when another file is registered already (or the
// path is too long to be made anyway).
bool RegisterRemoval(const std::string& path) {
  if (gPendingRemoval.set.load() || path.size() >= sizeof gPendingRemoval.path) return false;
  path.copy(gPendingRemoval.path, path.size());
  gPendingRemoval.path[path.size()] = '\0';
  gPendingRemoval.set.store(true);
  struct sigaction handler {};
  handler.sa_handler = RemoveTemporaryThenEnd;
  for (const int signal : kEndingSignals) ::sigaddset(&handler.sa_mask, signal);
  for (int i = 0; i < kEndingCount; ++i) {
    struct sigaction& former = gPendingRemoval.former[i];
    gPendingRemoval.replaced[i] = ::sigaction(kEndingSignals[i], nullptr, &former) == 0 &&
                                  !(former.sa_flags & SA_SIGINFO) && former.sa_handler == SIG_DFL &&
                                  ::sigaction(kEndingSignals[i], &handler, nullptr) == 0;
  }
  return true;
}

void UnregisterRemoval() {
  for (int i = 0; i < kEndingCount; ++i) {
    if (gPendingRemoval.replaced[i])
      ::sigaction(kEndingSignals[i], &gPendingRemoval.former[i], nullptr);
    gPendingRemoval.replaced[i] = false;
  }
  gPendingRemoval.set.store(false);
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

TemporaryFile::TemporaryFile(const std::string& target) : target_(target) {
  const std::string folder = FolderOf(target);
  long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  if (longest <= 0) longest = NAME_MAX;
  const EndingSignalsHeld held;
  for (int attempt = 0; attempt < 100; ++attempt) {
    path_ = TemporaryName(target, longest, ::getpid(), attempt);
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
  int error = calls.close(fd_);
  fd_ = -1;
  const EndingSignalsHeld held;
  if (error == 0) error = calls.rename(path_.c_str(), target_.c_str());
  if (error != 0) ::unlink(path_.c_str());
  if (registered_) UnregisterRemoval();
  registered_ = false;
  path_.clear();
  return error;
}

}  // namespace vesk::tools

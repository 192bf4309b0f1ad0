#include "tools/WriterLock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iostream>

#include "platform/QuoteForMessage.h"
#include "tools/SharedOpenLocks.h"

namespace vesk::tools {
namespace {

// A write lock on the whole file, from its start, length 0: however long the
// file grows.
struct flock WholeFile() {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return whole;
}

// Takes the write lock on the whole file open as `fd` with `command`
// (F_OFD_SETLK, which does not wait, or F_OFD_SETLKW): 0, EAGAIN where
// another holds it, or the reason it cannot be had (a file system that keeps
// no such locks).
int Lock(int fd, int command) {
  for (;;) {
    struct flock whole = WholeFile();
    if (::fcntl(fd, command, &whole) == 0) return 0;
    if (errno != EINTR) return errno;
  }
}

// The process that holds a process's record lock on the file open as `fd`
// which the writers' lock would meet; -1 for an open file's lock (which
// belongs to no process), 0 for one of a process this one cannot see (of
// another PID namespace), or where none is held now.
pid_t LockHolder(int fd) {
  struct flock held = WholeFile();
  if (::fcntl(fd, F_OFD_GETLK, &held) != 0 || held.l_type == F_UNLCK) return 0;
  return held.l_pid;
}

// Says that the program waits for `path`, and for which process where
// `holder` names one.
void SayWaiting(const std::string& path, pid_t holder) {
  std::cerr << program_invocation_short_name << ": waiting for " << QuoteForMessage(path)
            << ", which another writer holds"
            << (holder > 0 ? " (" + ProcessForMessage(holder) + ")" : "") << std::endl;
}

// Among programs that share an open holding the record lock, takes a
// flock(2) lock on the file open as `fd`, waiting where another holds it,
// unless a shared open holds one too (`flock`).
void TakeTurnsByFlock(int fd, const std::string& path, bool flock) {
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK || flock) return;
  SayWaiting(path, 0);
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

}  // namespace

void HoldTheWritersLock(int fd, const std::string& path) {
  if (Lock(fd, F_OFD_SETLK) != EAGAIN) return;  // taken, or a file system that keeps no locks
  const pid_t holder = LockHolder(fd);
  if (holder == ::getpid()) return;
  if (holder < 0) {
    struct stat about {};
    const SharedOpenLocks shared =
        ::fstat(fd, &about) == 0 ? SharedOpenLocksOn(fd, about) : SharedOpenLocks{};
    if (shared.record) return TakeTurnsByFlock(fd, path, shared.flock);
  }
  // Let go of meanwhile, perhaps: then there is no wait.
  if (holder == 0 && Lock(fd, F_OFD_SETLK) != EAGAIN) return;
  SayWaiting(path, holder);
  Lock(fd, F_OFD_SETLKW);
}

int OwnOpenOf(int fd) {
  return ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY | O_CLOEXEC);
}

int CloseOutput(int fd) {
  if (LockHolder(fd) == ::getpid()) return 0;
  return ::close(fd);
}

std::string ProcessForMessage(pid_t pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  std::getline(comm, name);
  const std::string process = "process " + std::to_string(pid);
  return name.empty() ? process : process + " " + QuoteForMessage(name);
}

}  // namespace vesk::tools

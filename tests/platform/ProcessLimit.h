// A child process under a limit on processes (RLIMIT_NPROC), for the tests
// of what the program does when the system refuses it a thread. The limit
// counts the processes and threads of the child's real user, and root's are
// not counted at all: a child of root's first takes a user of its own, which
// no other process has.
#pragma once

#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace vesk::test {

// In the child: limits the processes and threads of its user to `count`;
// false where it cannot.
inline bool LimitProcesses(rlim_t count) {
  if (::geteuid() == 0) {
    // A user of the child's own, far from any that a system hands out.
    const uid_t own = 0x30000000u + static_cast<uid_t>(::getpid());
    if (::setgroups(0, nullptr) != 0 || ::setgid(own) != 0 || ::setuid(own) != 0) return false;
  }
  const rlimit limit{count, count};
  return ::setrlimit(RLIMIT_NPROC, &limit) == 0;
}

// Why a child cannot be put under a limit here (empty where it can): a test
// that needs one is skipped with it.
inline std::string WhyProcessesCannotBeLimited() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(LimitProcesses(1) && ::fork() < 0 ? 0 : 1);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return "no child process could be started";
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  return "a child process cannot be limited to its own process (RLIMIT_NPROC) here";
}

}  // namespace vesk::test

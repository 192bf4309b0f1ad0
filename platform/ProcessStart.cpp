#include "platform/ProcessStart.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/Report.h"

namespace vesk {
namespace {

// The handler that takes SIGPIPE: the failed write says what happened.
void OnBrokenPipe(int) {}

}  // namespace

bool OpenStandardStreams() {
  // In order: `open` takes the lowest free number, so each one opened here
  // lands on the closed descriptor it is meant for.
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    // Not close-on-exec: programs started from here get the same streams.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened != fd) {
      const int error = opened < 0 ? errno : EBADF;
      if (opened >= 0) ::close(opened);
      errno = error;
      return false;
    }
  }
  return true;
}

void SurviveBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = &OnBrokenPipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &action, nullptr);
}

void PrepareProcess() {
  if (!OpenStandardStreams())
    fatalError(std::string("the closed standard streams could not be opened on /dev/null (") +
               std::strerror(errno) + ")");
  SurviveBrokenPipes();
}

}  // namespace vesk

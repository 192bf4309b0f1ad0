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
    // Opened the other way round (standard input for writing, the others for
    // reading): the number is taken, yet every read or write through it
    // fails with EBADF as on the closed stream, so that what the program
    // writes to a closed standard output (--help's usage) is a write error,
    // not output thrown away. Not close-on-exec: programs started from here
    // get the same streams.
    const int opened = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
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

void ReadChildrenEnds() {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGCHLD, &action, nullptr);
}

void PrepareProcess() {
  if (!OpenStandardStreams())
    fatalError(std::string("the closed standard streams could not be opened on /dev/null (") +
               std::strerror(errno) + ")");
  SurviveBrokenPipes();
  ReadChildrenEnds();
}

}  // namespace vesk

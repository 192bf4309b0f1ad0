// The process's start: closed standard streams are opened on /dev/null, so
// that nothing opened later takes their numbers, yet using one fails as on
// the closed stream; SIGPIPE makes a write to a
// pipe whose reader is gone fail instead of ending the process, while a
// program started with exec gets SIGPIPE's default action back; a SIGCHLD
// inherited as ignored is put back to its default. Each case
// runs in a child process of its own: the test process keeps its streams and
// its signal handlers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/ChildAnswer.h"
#include "platform/ProcessStart.h"

namespace vesk::test {
namespace {

// Whether `fd` is open on /dev/null.
bool OnDevNull(int fd) {
  struct stat opened {
  }, null{};
  return ::fstat(fd, &opened) == 0 && ::stat("/dev/null", &null) == 0 &&
         opened.st_rdev == null.st_rdev && S_ISCHR(opened.st_mode);
}

// True when using `fd` as its stream fails as on a closed one: a read from
// standard input, a write to standard output or error.
bool UseFailsAsClosed(int fd) {
  char byte = 'x';
  const ssize_t n = fd == STDIN_FILENO ? ::read(fd, &byte, 1) : ::write(fd, &byte, 1);
  return n == -1 && errno == EBADF;
}

// In the child: closes `closed`, opens the streams, and answers 0 where each
// closed one is on /dev/null and fails as closed when used, the open ones are
// untouched and the next descriptor opened lands above them.
int StreamsAfterOpening(const std::vector<int>& closed) {
  // A stream left open is a pipe here, so that it cannot pass for /dev/null.
  int kept[2];
  if (::pipe(kept) != 0) return 10;
  for (int fd = 0; fd <= 2; ++fd) ::dup2(kept[1], fd);
  for (const int fd : closed) ::close(fd);
  if (!OpenStandardStreams()) return 11;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    if (OnDevNull(fd) != wasClosed) return 20 + fd;
    if (wasClosed && !UseFailsAsClosed(fd)) return 40 + fd;
  }
  int later[2];
  if (::pipe(later) != 0 || later[0] <= 2 || later[1] <= 2) return 30;
  return 0;
}

TEST(ProcessStart, OpensClosedStandardStreamsOnDevNull) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {1, 2}, {0, 2}, {0, 1, 2}};
  for (const std::vector<int>& closed : cases) {
    std::string what = "closed:";
    for (const int fd : closed) what += " " + std::to_string(fd);
    EXPECT_EXIT(std::_Exit(StreamsAfterOpening(closed)), testing::ExitedWithCode(0), "") << what;
  }
}

// In the child: after the set-up, a write to a pipe without a reader.
int WriteToPipeWithoutReader() {
  SurviveBrokenPipes();
  int fds[2];
  if (::pipe(fds) != 0) return 10;
  ::close(fds[0]);
  const char byte = 'x';
  const ssize_t n = ::write(fds[1], &byte, 1);
  return n == -1 && errno == EPIPE ? 0 : 11;
}

TEST(ProcessStart, AWriteToAPipeWithoutReaderFailsInsteadOfEndingTheProcess) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(WriteToPipeWithoutReader()), testing::ExitedWithCode(0), "");
}

// In the child: after the set-up, a shell that sends itself SIGPIPE; answers
// how it ended (128 + the signal for one that a signal ended).
int ShellSendingItselfSigpipe() {
  SurviveBrokenPipes();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::execl("/bin/sh", "sh", "-c", "kill -PIPE $$; exit 0", static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return 1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST(ProcessStart, AProgramStartedFromTheGameGetsSigpipesDefaultAction) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ShellSendingItselfSigpipe()), testing::ExitedWithCode(128 + SIGPIPE), "");
}

// In the child: started with SIGCHLD ignored, as a launcher may start the
// game; after the set-up, a child's answer is read with how it ended.
int ChildAnswerWithSigchldIgnored() {
  ::signal(SIGCHLD, SIG_IGN);
  PrepareProcess();
  ChildAnswer child([] { return std::string("answer"); }, std::chrono::seconds(10));
  const ChildEnd& end = child.wait();
  if (end.bytes != "answer") return 10;
  return end.how == ChildEnd::How::Answered ? 0 : 11;
}

TEST(ProcessStart, AChildsEndIsReadWhereSigchldWasIgnored) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ChildAnswerWithSigchldIgnored()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vesk::test

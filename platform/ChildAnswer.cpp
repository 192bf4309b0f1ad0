#include "platform/ChildAnswer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>

namespace vesk {
namespace {

using Clock = std::chrono::steady_clock;

// Writes all of `text`; false when the reader is gone.
bool WriteAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// In the child: its own output and error go nowhere (libraries' complaints
// would reach the player beside the game's own line), a crash there writes
// no core file (a library crashing in it, as Mesa's driver may where the X
// server goes, is the check's answer, not the player's file to find), and it
// dies with the asker.
void SetUpChild(pid_t asker) {
  const rlimit noCore{0, 0};
  ::setrlimit(RLIMIT_CORE, &noCore);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    ::close(null);
  }
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (::getppid() != asker) ::_exit(1);  // the asker died before the line above
}

// In the child: the word, read up to its line's end; nothing where the asker
// went without telling. Another process forked from the asker may hold the
// asker's end too, so the end of the line, not of the stream, ends it.
std::optional<std::string> ReadWord(int fd) {
  std::string word;
  char c = 0;
  for (;;) {
    const ssize_t n = ::read(fd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    if (c == '\n') return word;
    word += c;
  }
}

// How long a killed child may take to die before it is left unreaped: one
// stuck in the kernel (a driver's call) may not die at once.
constexpr std::chrono::milliseconds kDying{2000};

// Waits up to `limit` for the child to end; answers whether it did.
bool AwaitEnd(pid_t pid, std::chrono::milliseconds limit) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  if (fd < 0) return false;
  pollfd ended{fd, POLLIN, 0};
  int ready = 0;
  do ready = ::poll(&ended, 1, static_cast<int>(limit.count()));
  while (ready < 0 && errno == EINTR);
  ::close(fd);
  return ready > 0;
}

// Ends the child (its answer is read, or no longer wanted) and reads how it
// ended. A child that already ended keeps its status; one that does not die
// in time is left, and counted as not answered.
std::optional<int> EndAndReap(pid_t pid) {
  ::kill(pid, SIGKILL);
  int status = 0;
  for (bool waited = false;;) {
    const pid_t got = ::waitpid(pid, &status, WNOHANG);
    if (got == pid) return status;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || waited) return std::nullopt;
    waited = true;
    if (!AwaitEnd(pid, kDying)) return std::nullopt;
  }
}

}  // namespace

ChildAnswer::ChildAnswer(const std::function<std::string()>& ask, std::chrono::milliseconds limit)
    : ChildAnswer([&ask](std::string_view) { return ask(); }, limit) {
  tell("");
}

ChildAnswer::ChildAnswer(const std::function<std::string(std::string_view)>& ask,
                         std::chrono::milliseconds limit)
    : limit_(limit) {
  int answer[2];
  int word[2];
  if (::pipe2(answer, O_CLOEXEC) != 0) {
    end_.code = errno;
    ended_ = true;
    return;
  }
  // A socket for the word: sent without SIGPIPE where the child has gone.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, word) != 0) {
    end_.code = errno;
    ::close(answer[0]);
    ::close(answer[1]);
    ended_ = true;
    return;
  }
  // What the asker has buffered is written once, by the asker.
  std::fflush(nullptr);
  const pid_t asker = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(answer[0]);
    ::close(word[1]);
    SetUpChild(asker);
    const std::optional<std::string> told = ReadWord(word[0]);
    if (!told) ::_exit(1);
    ::close(word[0]);
    ::alarm(static_cast<unsigned>(limit.count() / 1000 + 2));
    const bool written = WriteAll(answer[1], ask(*told));
    ::_exit(written ? 0 : 1);
  }
  ::close(answer[1]);
  ::close(word[0]);
  if (pid < 0) {
    end_.code = errno;
    ::close(answer[0]);
    ::close(word[1]);
    ended_ = true;
    return;
  }
  pid_ = pid;
  fd_ = answer[0];
  word_ = word[1];
}

ChildAnswer::~ChildAnswer() { release(); }

ChildAnswer::ChildAnswer(ChildAnswer&& other) noexcept { *this = std::move(other); }

ChildAnswer& ChildAnswer::operator=(ChildAnswer&& other) noexcept {
  if (this == &other) return *this;
  release();
  limit_ = other.limit_;
  pid_ = std::exchange(other.pid_, -1);
  fd_ = std::exchange(other.fd_, -1);
  word_ = std::exchange(other.word_, -1);
  deadline_ = other.deadline_;
  ended_ = std::exchange(other.ended_, false);
  end_ = std::move(other.end_);
  return *this;
}

void ChildAnswer::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (pid_ > 0) EndAndReap(pid_);
  pid_ = -1;
  // After the child's end: an untold child reads no end of the line here.
  if (word_ >= 0) ::close(word_);
  word_ = -1;
}

void ChildAnswer::tell(std::string_view word) {
  if (word_ < 0) return;
  deadline_ = Clock::now() + limit_;
  // A short line goes at once, whether or not the child is still there.
  const std::string line = std::string(word) + "\n";
  ssize_t sent = 0;
  do sent = ::send(word_, line.data(), line.size(), MSG_NOSIGNAL);
  while (sent < 0 && errno == EINTR);
  ::close(word_);
  word_ = -1;
}

const ChildEnd& ChildAnswer::wait() {
  if (ended_) return end_;
  tell("");
  ended_ = true;
  bool closed = false;
  char buffer[4096];
  while (!closed && end_.bytes.size() <= kMaxAnswer) {
    // Past the deadline, what is already in the pipe is still read: an
    // asker that ran late (stopped, or starved of the processor) finds the
    // answer the child wrote meanwhile, and its end.
    const auto left =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline_ - Clock::now()),
                 std::chrono::milliseconds(0));
    pollfd readable{fd_, POLLIN, 0};
    const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    const ssize_t n = ::read(fd_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      closed = true;
    else
      end_.bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd_);
  fd_ = -1;
  // A child that closed its end is ending, and keeps its status; one still
  // writing or silent is killed.
  const std::optional<int> status = EndAndReap(pid_);
  pid_ = -1;
  if (end_.bytes.size() > kMaxAnswer) {
    end_.how = ChildEnd::How::TooLong;
  } else if (!closed || !status) {
    end_.how = ChildEnd::How::TimedOut;
  } else if (WIFEXITED(*status)) {
    end_.code = WEXITSTATUS(*status);
    end_.how = end_.code == 0 ? ChildEnd::How::Answered : ChildEnd::How::Exited;
  } else {
    end_.code = WIFSIGNALED(*status) ? WTERMSIG(*status) : 0;
    end_.how = ChildEnd::How::Signalled;
  }
  return end_;
}

}  // namespace vesk

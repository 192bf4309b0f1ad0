// An X server of the test's own: an Xvfb on a display number the test has
// claimed (DisplayClaim.h), listening on its socket file alone, so that a
// window test never touches the display the developer works on, many run
// side by side (also several runs of the suite and other X servers on the
// machine), and a program the test gives the display reaches this server or
// none: the number stays the test's until the XServer ends, also once the
// server has ended or been killed. The server ends with the fixture; it also
// ends when the thread that started it does (a test program that crashes
// leaves no server behind). Declare the XServer before the GameProcess that
// uses it, so that the game is reaped before the number is let go.
//
//   XServer server;                                // 1024x768x24, with GLX
//   ASSERT_TRUE(server.started()) << server.why();
//   XDisplay x(server.display());
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/DisplayClaim.h"

namespace vesk::game::test {

// The program's path, looked up in PATH; empty when it is not there.
inline std::string ProgramInPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  for (size_t at = 0; at <= folders.size();) {
    const size_t end = std::min(folders.find(':', at), folders.size());
    const std::string file = folders.substr(at, end - at) + "/" + program;
    if (::access(file.c_str(), X_OK) == 0) return file;
    at = end + 1;
  }
  return {};
}

class XServer {
 public:
  struct Options {
    std::string screen = "1024x768x24";  // WIDTHxHEIGHTxDEPTH
    bool glx = true;                     // false: the GLX extension left out
    std::vector<std::string> extra;      // more arguments for Xvfb
  };

  // How long the server may take to say its number: far beyond the tenth of
  // a second it takes on an idle machine, for machines shared with others.
  static constexpr std::chrono::seconds kStartDeadline{60};
  // How many claimed numbers a server is tried on when it cannot listen on
  // one (a socket file left there by another user's server that ended).
  static constexpr int kStartAttempts = 4;

  XServer() : XServer(Options{}) {}
  explicit XServer(const Options& options) { start(options); }
  ~XServer() {
    stop(SIGTERM);
    if (errors_ >= 0) ::close(errors_);
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  bool started() const { return !display_.empty(); }
  // Why the server did not start (empty when it did).
  const std::string& why() const { return why_; }
  // ":N", the display's name as DISPLAY takes it.
  const std::string& display() const { return display_; }
  // N, the display's number.
  int number() const { return claim_.number(); }
  pid_t pid() const { return pid_; }
  // The command line the server was started with, for messages.
  const std::string& command() const { return command_; }

  // Ends the server at once (SIGKILL), as a crash would, and reaps it. Its
  // number stays the test's: a client is refused there until the XServer ends.
  void kill() { stop(SIGKILL); }

 private:
  void start(const Options& options) {
    const std::string program = ProgramInPath("Xvfb");
    if (program.empty()) {
      why_ = "Xvfb is not installed (no Xvfb in PATH; Debian's package xvfb has it)";
      return;
    }
    for (int attempt = 1; attempt <= kStartAttempts; ++attempt) {
      claim_ = vesk::test::DisplayClaim::Free();
      if (!claim_.held()) {
        why_ = "no display number from " + std::to_string(vesk::test::DisplayClaim::kFirst) +
               " to " +
               std::to_string(vesk::test::DisplayClaim::kFirst + vesk::test::DisplayClaim::kCount -
                              1) +
               " is free (each is held by an X server, a lock file or a port of TCP)";
        return;
      }
      if (launch(program, options)) return;
      // Another attempt, on another number, only where this one was in the way.
      if (why_.find("listening sockets") == std::string::npos) return;
      claim_.release();
    }
  }

  // Starts Xvfb on the claimed number; answers whether it takes connections
  // (else `why_` says why).
  bool launch(const std::string& program, const Options& options) {
    why_.clear();
    command_.clear();
    int number[2];
    if (::pipe2(number, O_CLOEXEC) != 0) {
      why_ = std::string("no pipe for the display number: ") + std::strerror(errno);
      return false;
    }
    // Xvfb's own messages, kept to say why it did not start.
    if (errors_ >= 0) ::close(errors_);
    errors_ = ::memfd_create("Xvfb's messages", MFD_CLOEXEC);
    // The pipe's end for Xvfb as a descriptor that survives the exec.
    const int writeEnd = ::fcntl(number[1], F_DUPFD, 10);
    ::close(number[1]);
    // The claimed number, on the socket file alone (the claim holds the
    // other addresses); `-displayfd` says when it takes connections, and
    // with a number given it leaves the lock file to the claim.
    std::vector<std::string> words = {"Xvfb",       claim_.display(),
                                      "-displayfd", std::to_string(writeEnd),
                                      "-nolisten",  "tcp",
                                      "-nolisten",  "local",
                                      "-noreset",   "-screen",
                                      "0",          options.screen};
    if (!options.glx) words.insert(words.end(), {"-extension", "GLX"});
    words.insert(words.end(), options.extra.begin(), options.extra.end());
    for (const std::string& w : words) command_ += (command_.empty() ? "" : " ") + w;
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    // Only calls that are safe between a fork and an exec from here on.
    pid_ = ::fork();
    if (pid_ == 0) {
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      ::setpgid(0, 0);  // keys typed at the test's terminal are not the server's
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      if (errors_ >= 0) ::dup2(errors_, 2);
      ::execv(program.c_str(), argv.data());
      constexpr char failed[] = "Xvfb could not be run\n";
      [[maybe_unused]] const ssize_t said = ::write(2, failed, sizeof failed - 1);
      ::_exit(127);
    }
    ::close(writeEnd);
    if (pid_ < 0) {
      why_ = std::string("fork failed: ") + std::strerror(errno);
      ::close(number[0]);
      return false;
    }
    const std::string said = readNumber(number[0]);
    ::close(number[0]);
    if (said == std::to_string(claim_.number())) {
      display_ = claim_.display();
      return true;
    }
    if (why_.empty())
      why_ = "`" + command_ + "` said " +
             (said.empty() ? "no display number" : "\"" + said + "\"") + " within " +
             std::to_string(kStartDeadline.count()) + " s";
    stop(SIGKILL);
    why_ += messages();
    return false;
  }

  // Reads the display number Xvfb writes once it takes connections: its
  // digits up to the end of the line; empty, with `why_` set, if Xvfb ends
  // or the deadline passes first.
  std::string readNumber(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kStartDeadline;
    std::string said;
    bool closed = false;
    while (!closed && std::chrono::steady_clock::now() < deadline) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 100) > 0) {
        char c = 0;
        const ssize_t n = ::read(fd, &c, 1);
        if (n == 1 && c == '\n') return said;
        if (n == 1) said += c;
        closed = n == 0;  // Xvfb has ended, or is ending
      }
      if (ended(closed ? std::chrono::seconds(10) : std::chrono::seconds(0))) return {};
    }
    return {};
  }

  // Whether Xvfb has ended within `wait` (and then reaped, with `why_` said).
  bool ended(std::chrono::seconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() >= until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    why_ = "`" + command_ + "` ended before it said a display number (" +
           (WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                              : std::string("signal ") + ::strsignal(WTERMSIG(status))) +
           ")";
    pid_ = -1;
    return true;
  }

  // What Xvfb wrote on its standard error, its last lines, for a message.
  std::string messages() const {
    if (errors_ < 0) return {};
    std::string text;
    char chunk[4096];
    for (off_t at = 0;;) {
      const ssize_t n = ::pread(errors_, chunk, sizeof chunk, at);
      if (n <= 0) break;
      text.append(chunk, static_cast<size_t>(n));
      at += n;
    }
    if (text.size() > 1000) text = "..." + text.substr(text.size() - 1000);
    return text.empty() ? std::string() : "; it said:\n" + text;
  }

  // Sends the signal and reaps the server: after SIGTERM it has five
  // seconds to end as it should (its socket file removed) before SIGKILL;
  // the socket file of a killed server is removed here.
  void stop(int signal) {
    if (pid_ > 0) {
      ::kill(pid_, signal);
      int status = 0;
      bool ended = false;
      for (int i = 0; i < 500 && !ended; ++i) {
        ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!ended) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
      }
      // The claim keeps every other server off the number, so the file is
      // this server's.
      if (claim_.held()) ::unlink(vesk::test::DisplayClaim::SocketFile(claim_.number()).c_str());
      pid_ = -1;
    }
  }

  std::string command_, display_, why_;
  pid_t pid_ = -1;
  int errors_ = -1;
  // Declared last: released after the server has been reaped.
  vesk::test::DisplayClaim claim_;
};

}  // namespace vesk::game::test

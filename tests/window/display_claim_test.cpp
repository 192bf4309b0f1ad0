// A display number claimed by a test: what holds a number already keeps
// the claim off it (a live X server's lock file, its sockets, its TCP port),
// a lock file of a process that has ended does not, and a claimed number
// refuses a client.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>

#include "tests/window/DisplayClaim.h"
#include "tests/window/XDisplay.h"

namespace vesk::game::test {
namespace {

using vesk::test::DisplayClaim;

// A socket of the test's own, closed at the end.
struct OwnSocket {
  explicit OwnSocket(int family) : fd(::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0)) {}
  ~OwnSocket() {
    if (fd >= 0) ::close(fd);
  }
  OwnSocket(const OwnSocket&) = delete;
  OwnSocket& operator=(const OwnSocket&) = delete;
  const int fd;
};

// A Unix socket bound to `path` (a leading '@': the abstract name), listening or not.
bool BindUnix(const OwnSocket& s, const std::string& path, bool listening) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.data(), path.size());
  if (path.front() == '@') address.sun_path[0] = '\0';
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + path.size());
  return ::bind(s.fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 &&
         (!listening || ::listen(s.fd, 1) == 0);
}

// A lock file of the case's own (none may be there).
bool WriteLock(const std::string& path, const std::string& text) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// A lock file's text as X servers write it, naming `pid`.
std::string LockText(pid_t pid) {
  char text[16];
  std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
  return text;
}

// The id of a process that has ended (and been reaped).
pid_t EndedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return child;
}

enum class Holder { Nothing, LiveLock, BadLock, EndedLock, AbstractSocket, SocketFile, Tcp };

struct HolderCase {
  const char* what;
  Holder holder;
  bool claimed;
};

// Holds the number as the case says, with the socket where it takes one;
// answers whether it could.
bool Hold(Holder holder, int n, const OwnSocket& s) {
  const std::string lock = DisplayClaim::LockFile(n);
  switch (holder) {
    case Holder::Nothing: return true;
    case Holder::LiveLock: return WriteLock(lock, LockText(::getppid()));
    case Holder::BadLock: return WriteLock(lock, "12");
    case Holder::EndedLock: return WriteLock(lock, LockText(EndedProcess()));
    case Holder::AbstractSocket: return BindUnix(s, "@" + DisplayClaim::SocketFile(n), false);
    case Holder::SocketFile:
      // The folder as X servers make it, where none has been made yet.
      if (::mkdir("/tmp/.X11-unix", 01777) == 0) ::chmod("/tmp/.X11-unix", 01777);
      return BindUnix(s, DisplayClaim::SocketFile(n), true);
    case Holder::Tcp: {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = htons(static_cast<uint16_t>(6000 + n));
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      return ::bind(s.fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
             ::listen(s.fd, 1) == 0;
    }
  }
  return false;
}

TEST(DisplayClaim, WhatHoldsANumberKeepsTheClaimOffAndAnEndedLockHolderDoesNot) {
  const HolderCase cases[] = {
      {"nothing", Holder::Nothing, true},
      {"a lock file naming a live process", Holder::LiveLock, false},
      {"a lock file not as X servers write it", Holder::BadLock, false},
      {"a lock file naming a process that has ended", Holder::EndedLock, true},
      {"the abstract socket bound by another", Holder::AbstractSocket, false},
      {"a server on the socket file", Holder::SocketFile, false},
      {"a server on localhost's TCP port 6000 + N", Holder::Tcp, false},
  };
  for (const HolderCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A number that nothing held a moment ago; where something else takes
    // it in that moment, the case is tried again on another.
    bool claimed = !c.claimed;
    for (int attempt = 0; attempt < 3 && claimed != c.claimed; ++attempt) {
      const int n = DisplayClaim::Free().number();
      ASSERT_GE(n, 0) << "no number is free";
      const bool unixSocket = c.holder == Holder::AbstractSocket || c.holder == Holder::SocketFile;
      const OwnSocket s(unixSocket ? AF_UNIX : AF_INET);
      ASSERT_TRUE(Hold(c.holder, n, s)) << std::strerror(errno);
      {
        const DisplayClaim claim(n);
        claimed = claim.held();
        if (claimed) {
          EXPECT_EQ(DisplayClaim::LockHolder(DisplayClaim::LockFile(n)), ::getpid());
          XDisplay x;
          EXPECT_FALSE(x.open(claim.display())) << "a client is refused on a claimed number";
        }
      }
      // What the case made and the claim did not take over.
      if (!claimed && (c.holder == Holder::LiveLock || c.holder == Holder::BadLock))
        ::unlink(DisplayClaim::LockFile(n).c_str());
      if (c.holder == Holder::SocketFile) ::unlink(DisplayClaim::SocketFile(n).c_str());
    }
    EXPECT_EQ(claimed, c.claimed);
  }
}

}  // namespace
}  // namespace vesk::game::test

// A display number of the test's own: every address a client of ":N" is
// sent to, held by the test with nothing answering, so that no X server
// can be started on it while the test holds it and a client finds nothing
// there but the server the test starts on it.
//
// A client of ":N" (libxcb) tries the abstract socket @/tmp/.X11-unix/XN,
// then the socket file /tmp/.X11-unix/XN, then TCP on localhost, port
// 6000 + N. The claim binds the abstract socket and the TCP ports itself
// without listening (a client is refused at once) and takes X's lock file
// /tmp/.XN-lock with the test's process id, as X servers take it: a server
// that honours the lock file (Xorg, Xvfb, Xvnc, xvfb-run) does not start on
// N, and one that picks its number by the sockets it can bind (`-displayfd`)
// passes N over. Only the server the test starts on N itself, listening on
// the socket file alone (`-nolisten local -nolisten tcp`, with `-displayfd`,
// which leaves the lock file to the test), answers there. The claim holds
// until it is released, however the server ends: a client still connecting
// after its server was killed is refused, never taken by another server.
//
//   DisplayClaim claim = DisplayClaim::Free();   // held(): a number was free
//   ... Xvfb claim.display() ...                 // ":N"
#pragma once

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vesk::test {

class DisplayClaim {
 public:
  // The numbers a free one is looked for among: above those desktops and
  // remote desktops usually take, their TCP ports (6100 to 6999) below
  // those other servers often take (7000, 8000, 8080).
  static constexpr int kFirst = 100;
  static constexpr int kCount = 900;

  // A number that nothing on the machine holds, looked for from a place in
  // the range that differs from one process and call to the next (tests
  // started together seldom try the same numbers); not held() when every
  // number of the range is held.
  static DisplayClaim Free() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const auto start =
        static_cast<unsigned long>(::getpid()) * 7919ul + static_cast<unsigned long>(now);
    for (int i = 0; i < kCount; ++i) {
      DisplayClaim claim(kFirst + static_cast<int>((start + static_cast<unsigned long>(i)) %
                                                   static_cast<unsigned long>(kCount)));
      if (claim.held()) return claim;
    }
    return {};
  }

  DisplayClaim() = default;
  // Claims the number if nothing holds it (held() says whether it did).
  explicit DisplayClaim(int number) : owner_(::getpid()) {
    if (number < 0 || number > 65535 - 6000) return;
    if (!bindAbstract(number) || !bindTcp(number, AF_INET) || !bindTcp(number, AF_INET6) ||
        SomeoneAnswersAt(SocketFile(number)) || !lock(number)) {
      release();
      return;
    }
    number_ = number;
  }
  DisplayClaim(DisplayClaim&& other) noexcept { *this = std::move(other); }
  DisplayClaim& operator=(DisplayClaim&& other) noexcept {
    if (this != &other) {
      release();
      number_ = std::exchange(other.number_, -1);
      owner_ = other.owner_;
      locked_ = std::exchange(other.locked_, -1);
      sockets_ = std::exchange(other.sockets_, {});
    }
    return *this;
  }
  ~DisplayClaim() { release(); }
  DisplayClaim(const DisplayClaim&) = delete;
  DisplayClaim& operator=(const DisplayClaim&) = delete;

  bool held() const { return number_ >= 0; }
  int number() const { return number_; }
  // ":N", the display's name as DISPLAY takes it.
  std::string display() const { return ":" + std::to_string(number_); }

  static std::string LockFile(int number) { return "/tmp/.X" + std::to_string(number) + "-lock"; }
  static std::string SocketFile(int number) { return "/tmp/.X11-unix/X" + std::to_string(number); }

  // Lets the number go: the lock file removed (where it still names this
  // process), the sockets closed.
  void release() {
    if (locked_ >= 0 && owner_ == ::getpid() && LockHolder(LockFile(locked_)) == owner_)
      ::unlink(LockFile(locked_).c_str());
    locked_ = -1;
    for (const int fd : sockets_) ::close(fd);
    sockets_.clear();
    number_ = -1;
  }

  // The process a lock file names: 0 for one that names none as X servers
  // write it (ten digits, right-aligned, and a newline), -1 for none there.
  static pid_t LockHolder(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return -1;
    char text[12] = {};
    const ssize_t got = ::read(fd, text, 11);
    ::close(fd);
    int pid = 0;
    if (got != 11 || text[10] != '\n' || std::sscanf(text, "%d", &pid) != 1 || pid <= 0) return 0;
    return pid;
  }

  // True when a server takes connections on the socket file.
  static bool SomeoneAnswersAt(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const bool answers =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return answers;
  }

 private:
  bool keep(int fd) {
    sockets_.push_back(fd);
    return true;
  }

  // The abstract socket a client tries first, bound (by one process at a
  // time) and not listened on.
  bool bindAbstract(int number) {
    const std::string name = SocketFile(number);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0) {
      ::close(fd);
      return false;
    }
    return keep(fd);
  }

  // The TCP port a client falls back to on localhost, bound and not
  // listened on; a machine without IPv6 has no port of that kind to hold.
  bool bindTcp(int number, int family) {
    const int fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return errno == EAFNOSUPPORT;
    const auto port = htons(static_cast<uint16_t>(6000 + number));
    int bound = -1;
    if (family == AF_INET) {
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_port = port;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } else {
      const int only = 1;
      ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &only, sizeof only);
      sockaddr_in6 address{};
      address.sin6_family = AF_INET6;
      address.sin6_port = port;
      address.sin6_addr = in6addr_loopback;
      bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    if (bound == 0) return keep(fd);
    const int why = errno;
    ::close(fd);
    return family == AF_INET6 && (why == EADDRNOTAVAIL || why == EAFNOSUPPORT);
  }

  // X's lock file, taken as X servers take it: written whole under a name of
  // this process's own, then linked to its place, which fails where it is
  // there already. One that names a process that has ended is taken over.
  bool lock(int number) {
    const std::string path = LockFile(number);
    const std::string mine =
        "/tmp/.vesk-X" + std::to_string(number) + "-" + std::to_string(owner_) + "-lock";
    ::unlink(mine.c_str());
    const int fd = ::open(mine.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) return false;
    char text[16];
    std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(owner_));
    const bool written = ::write(fd, text, 11) == 11;
    ::close(fd);
    bool linked = written && ::link(mine.c_str(), path.c_str()) == 0;
    if (written && !linked && errno == EEXIST) {
      const pid_t holder = LockHolder(path);
      if (holder > 0 && ::kill(holder, 0) != 0 && errno == ESRCH) {
        ::unlink(path.c_str());
        linked = ::link(mine.c_str(), path.c_str()) == 0;
      }
    }
    ::unlink(mine.c_str());
    if (linked) locked_ = number;
    return linked;
  }

  int number_ = -1;
  pid_t owner_ = -1;  // the process that claimed the number
  int locked_ = -1;   // the number whose lock file this claim took
  std::vector<int> sockets_;
};

}  // namespace vesk::test

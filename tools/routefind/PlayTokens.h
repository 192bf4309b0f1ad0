// How many of routefind's processes play at once: one per core it may run on.
//
// A process plays only while it holds a token. The search's first process
// holds one of its own; the others lie in a pipe that every copy of the game
// inherits, one byte each. A process that starts its tries plays no more
// until they have ended: it lends its own token to one of them and takes one
// from the pipe for each other try that plays beside it, and gives that one
// back when it has waited for a try's end, however the try ended. A try
// thus never gives back a token itself, so one that dies (a signal, a kill)
// loses none; only a process killed while its own tries play loses the
// tokens it held for them (its tries die with it), and the search then goes
// on with fewer at once, never with none: each process still has the token
// it was lent.
#pragma once

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <thread>

namespace vesk::routefind {

// The cores this process may run on (its affinity, as `taskset` sets it).
inline int32_t CoresToRunOn() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) return std::max(1, CPU_COUNT(&allowed));
  // More processors than the set can hold: as many as the machine has.
  return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

class PlayTokens {
 public:
  PlayTokens() = default;
  PlayTokens(const PlayTokens&) = delete;
  PlayTokens& operator=(const PlayTokens&) = delete;
  ~PlayTokens() {
    if (read_ >= 0) ::close(read_);
    if (write_ >= 0) ::close(write_);
  }

  // Makes the pipe with `count` - 1 tokens in it (the caller holds the
  // other); false with errno set when it cannot.
  bool open(int32_t count) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    read_ = fds[0];
    write_ = fds[1];
    for (int32_t i = 1; i < count; ++i)
      if (!give()) return false;
    return true;
  }

  // Takes a token if one is free, without waiting; the descriptor to poll
  // for one is `waitable()`.
  bool take() {
    char token = 0;
    for (;;) {
      const ssize_t n = ::read(read_, &token, 1);
      if (n == 1) return true;
      if (n < 0 && errno == EINTR) continue;
      return false;  // none free now (another process may have taken it)
    }
  }

  // Gives a token back. The pipe holds far more bytes than there are cores.
  bool give() {
    for (;;) {
      const ssize_t n = ::write(write_, "t", 1);
      if (n == 1) return true;
      if (n < 0 && errno == EINTR) continue;
      return false;
    }
  }

  // Takes every token free now and says how many there were. Once no try
  // plays, every token is back: all but the one the first process holds.
  int32_t takeAll() {
    int32_t n = 0;
    while (take()) ++n;
    return n;
  }

  int waitable() const { return read_; }

 private:
  int read_ = -1, write_ = -1;
};

}  // namespace vesk::routefind

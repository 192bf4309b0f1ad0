// A write that stops in the middle until the test lets it go, for a test
// that acts while a program is in the middle of its write: sends it a signal,
// or starts a second writer of the same file.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

#include "tests/tools/ChildDeadline.h"
#include "tests/tools/OutputFixture.h"
#include "tools/FileCalls.h"

namespace vesk::test {

class HeldWrite {
 public:
  // Where the write stops: halfway through the bytes of its first write, or
  // (on a disk that shares blocks, played here) just before the file is
  // given the new picture's blocks, which then stops nothing else.
  enum class At { FirstWrite, SharedBlocks };

  HeldWrite() {
    if (::pipe2(ready_, O_CLOEXEC) != 0 || ::pipe2(go_, O_CLOEXEC) != 0)
      ADD_FAILURE() << "no pipes for the held write";
  }
  ~HeldWrite() {
    for (const int fd : {ready_[0], ready_[1], go_[0], go_[1]})
      if (fd >= 0) ::close(fd);
  }
  HeldWrite(const HeldWrite&) = delete;
  HeldWrite& operator=(const HeldWrite&) = delete;

  // In the child that writes: the system's calls, held once `at`.
  tools::FileCalls Calls(At at) {
    tools::FileCalls calls = tools::SystemFileCalls();
    if (at == At::FirstWrite) {
      calls.write = [this](int fd, const void* data, size_t size) -> ssize_t {
        if (held_) return ::write(fd, data, size);
        const ssize_t n = ::write(fd, data, size / 2);
        Stop();
        return n;
      };
    } else {
      // As a file system that shares blocks would, the file gets the bytes
      // of the other, and with them its length, filled out to whole blocks.
      calls.clone = [this](int to, int from, off_t size) {
        if (size == 0) return 0;
        Stop();
        const std::string shared = FileBytes("/proc/self/fd/" + std::to_string(from));
        if (static_cast<off_t>(shared.size()) < size) return EINVAL;
        return ::pwrite(to, shared.data(), static_cast<size_t>(size), 0) == size ? 0 : EIO;
      };
    }
    return calls;
  }

  // In the test, once the child is made: whether the child stopped in its
  // write (false when it ended first, or not within the child deadline).
  bool Stopped() {
    ::close(ready_[1]);
    ready_[1] = -1;
    pollfd p{ready_[0], POLLIN, 0};
    const auto limit = std::chrono::duration_cast<std::chrono::milliseconds>(ChildDeadline);
    char r = 0;
    return ::poll(&p, 1, static_cast<int>(limit.count())) == 1 && ::read(ready_[0], &r, 1) == 1;
  }

  // Lets the stopped write go on.
  void LetGo() {
    if (::write(go_[1], "g", 1) != 1) ADD_FAILURE() << "the held write cannot be let go";
  }

 private:
  // Tells the test, then waits to be let go (a signal that the program
  // handles does not end the wait).
  void Stop() {
    held_ = true;
    char g = 0;
    if (::write(ready_[1], "r", 1) != 1) ::_exit(3);
    while (::read(go_[0], &g, 1) < 0 && errno == EINTR) {
    }
  }

  int ready_[2] = {-1, -1};
  int go_[2] = {-1, -1};
  bool held_ = false;
};

}  // namespace vesk::test

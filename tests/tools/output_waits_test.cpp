// An output that a shell's `>` waits for, and does not refuse: a terminal
// that another program's write holds (its reader behind), a terminal stopped
// as Ctrl-S stops it while another program's write waits there, a file
// under another program's read lease. The trial at start accepts it, the
// write waits for it and then writes the picture whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::TryOutput;
using tools::WriteWhole;

const std::string kWaitedPicture(30000, 'p');

std::string ProcessFolder(pid_t pid) { return "/proc/" + std::to_string(pid); }

// Starts a child that writes the picture to `path` as a tool does; its id.
pid_t StartPictureWriter(const std::string& path) {
  const pid_t writer = ::fork();
  if (writer == 0) ::_exit(WriteWhole(path, kWaitedPicture).empty() ? 0 : 2);
  return writer;
}

// A pseudo-terminal that passes bytes as they are, another program writing
// into it, held there: the terminal takes no more until its reader reads
// (`stopped` false) or until it is let go on as Ctrl-Q does (true).
class HeldTerminal {
 public:
  explicit HeldTerminal(bool stopped) : stopped_(stopped) {
    reader_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (reader_ < 0 || ::grantpt(reader_) != 0 || ::unlockpt(reader_) != 0) return;
    name_ = ::ptsname(reader_);
    side_ = ::open(name_.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    struct termios raw {};
    if (side_ < 0 || ::tcgetattr(side_, &raw) != 0) return;
    ::cfmakeraw(&raw);
    ::tcsetattr(side_, TCSANOW, &raw);
    if (stopped_) ::tcflow(side_, TCOOFF);
    other_ = ::fork();
    if (other_ == 0) {
      const std::string chunk(4096, 'y');
      while (::write(side_, chunk.data(), chunk.size()) > 0) {
      }
      ::_exit(0);
    }
  }
  ~HeldTerminal() {
    if (other_ > 0) KillChild(other_);
    for (const int fd : {side_, reader_})
      if (fd >= 0) ::close(fd);
  }
  HeldTerminal(const HeldTerminal&) = delete;
  HeldTerminal& operator=(const HeldTerminal&) = delete;

  const std::string& name() const { return name_; }
  pid_t other() const { return other_; }

  // Ends the other program's write and lets the terminal go on; then
  // whether `picture` comes through whole, in one piece, while `writer`
  // writes it.
  bool LetGoAndRead(const std::string& picture) {
    KillChild(other_);
    other_ = -1;
    if (stopped_) ::tcflow(side_, TCOON);
    std::string got;
    char chunk[4096];
    const auto deadline = std::chrono::steady_clock::now() + ChildDeadline;
    while (got.find(picture) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd p{reader_, POLLIN, 0};
      if (::poll(&p, 1, 100) != 1 || (p.revents & POLLIN) == 0) continue;
      const ssize_t n = ::read(reader_, chunk, sizeof chunk);
      if (n <= 0) break;
      got.append(chunk, static_cast<size_t>(n));
    }
    return got.find(picture) != std::string::npos;
  }

 private:
  bool stopped_;
  int reader_ = -1, side_ = -1;
  pid_t other_ = -1;
  std::string name_;
};

TEST(ToolOutputWaits, ATerminalHeldByAnotherProgramsWriteIsWaitedFor) {
  for (const bool stopped : {false, true}) {
    const std::string what = stopped ? "a stopped terminal" : "a terminal its reader is behind";
    HeldTerminal terminal(stopped);
    ASSERT_FALSE(terminal.name().empty()) << what;
    ASSERT_TRUE(WaitsUntil([&] {
      return WaitingInSystemCall(ProcessFolder(terminal.other()), SYS_write);
    })) << what
        << ": the other program's write is not held";

    EXPECT_EQ(TryOutput(terminal.name()), "") << what;
    const pid_t writer = StartPictureWriter(terminal.name());
    ASSERT_GT(writer, 0);
    EXPECT_TRUE(WaitsUntil([&] { return WaitingInSystemCall(ProcessFolder(writer), SYS_write); }))
        << what << ": the writer did not wait";
    EXPECT_TRUE(terminal.LetGoAndRead(kWaitedPicture))
        << what << ": the picture did not come whole";
    const int status = AwaitChild(writer, "the writer of " + what);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
  }
}

// The lease's holder is told to let go by a signal it ignores (SIGURG),
// and lets go once the writer waits in its open.
TEST(ToolOutputWaits, AFileUnderAnotherProgramsLeaseIsWaitedFor) {
  TempFolder scratch;
  const fs::path file = scratch.path() / "shot.bmp";
  std::ofstream(file, std::ios::binary) << "the old picture";
  const int leased = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(leased, 0);
  ASSERT_EQ(::fcntl(leased, F_SETSIG, SIGURG), 0);
  if (::fcntl(leased, F_SETLEASE, F_RDLCK) != 0)
    GTEST_SKIP() << "no lease can be taken here: " << std::strerror(errno);

  EXPECT_EQ(TryOutput(file), "");
  const pid_t writer = StartPictureWriter(file);
  ASSERT_GT(writer, 0);
  EXPECT_TRUE(WaitsUntil([&] { return WaitingInSystemCall(ProcessFolder(writer), SYS_openat); }))
      << "the writer did not wait for the lease";
  ASSERT_EQ(::fcntl(leased, F_SETLEASE, F_UNLCK), 0);
  ::close(leased);
  const int status = AwaitChild(writer, "the writer of a leased file");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(FileBytes(file) == kWaitedPicture) << FileBytes(file).size() << " bytes";
}

}  // namespace
}  // namespace vesk::test

// Two programs writing one file at the same time: the second says at once
// that it waits, and for whom, then waits for the first to end its write,
// whatever name each gives the file, and the file ends as one whole picture,
// the second's. A lock that could never be let go while the program waits
// (one that the program's own parent or grandparent holds for it, as `flock
// FILE TOOL` does) is not waited for, nor is any lock for a descriptor that
// appends (a shell's `>>`).
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/HeldWrite.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"
#include "tools/LockHolders.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::WriteWhole;

// How long a writer that is not to wait may take to end: a few kilobytes to
// write, and room for a busy machine and the sanitizers. One that waits for
// a lock that is never let go fails the test then, naming it, instead of
// holding it until ctest's timeout.
constexpr std::chrono::seconds kEnds{30};

// What the pipe `fd` (the writer's standard error) holds now, without
// waiting: a writer seen waiting for its lock has said its line before.
std::string SaidSoFar(int fd) {
  std::string got;
  char chunk[512];
  for (pollfd p{fd, POLLIN, 0}; ::poll(&p, 1, 0) == 1 && (p.revents & POLLIN) != 0;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  return got;
}

// What the writer says when it waits for `holder`, which the test made.
std::string WaitingFor(const fs::path& name, pid_t holder) {
  return std::string(program_invocation_short_name) + ": waiting for \"" + name.string() +
         "\", which another writer holds (" + tools::ProcessForMessage(holder) + ")\n";
}

// Whether `pid` waits for a lock now, as /proc/locks shows its waiters
// ("->"); nothing once it has ended.
std::optional<bool> WaitingForALock(pid_t pid) {
  if (!TaskRunning("/proc/" + std::to_string(pid))) return std::nullopt;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, arrow, kind, advisory, access, holder;
    words >> number >> arrow >> kind >> advisory >> access >> holder;
    if (arrow == "->" && holder == std::to_string(pid)) return true;
  }
  return false;
}

TEST(ToolOutputWriters, ASecondWriterWaitsForTheFirst) {
  const std::string first(60000, 'f'), second(30000, 's'), old = "the old picture";
  const struct {
    std::string what;
    bool twoNames;  // written in place; else replaced
    HeldWrite::At at;
  } cases[] = {
      {"a file with two names, one by each", true, HeldWrite::At::FirstWrite},
      {"a file with two names, the picture given as shared blocks", true,
       HeldWrite::At::SharedBlocks},
      {"a file that is replaced", false, HeldWrite::At::FirstWrite},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path file = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
    std::ofstream(file, std::ios::binary) << old;
    if (c.twoNames) fs::create_hard_link(file, twin);
    const fs::path secondName = c.twoNames ? twin : file;
    HeldWrite held;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) ::_exit(WriteWhole(file, first, held.Calls(c.at)).empty() ? 0 : 2);
    const bool stopped = held.Stopped();
    EXPECT_TRUE(stopped) << c.what;
    int said[2];
    ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
    const pid_t later = ::fork();
    ASSERT_GE(later, 0);
    if (later == 0) {
      if (::dup2(said[1], STDERR_FILENO) < 0) ::_exit(3);
      ::_exit(WriteWhole(secondName, second).empty() ? 0 : 2);
    }
    ::close(said[1]);

    EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(later); }))
        << c.what << ": the second writer did not wait";
    // Said before the first writer lets go.
    EXPECT_EQ(SaidSoFar(said[0]), WaitingFor(secondName, writer)) << c.what;
    ::close(said[0]);
    if (stopped) held.LetGo();
    int firstEnd = 0, secondEnd = 0;
    ASSERT_EQ(::waitpid(writer, &firstEnd, 0), writer);
    ASSERT_EQ(::waitpid(later, &secondEnd, 0), later);

    EXPECT_TRUE(WIFEXITED(firstEnd) && WEXITSTATUS(firstEnd) == 0) << c.what << ": " << firstEnd;
    EXPECT_TRUE(WIFEXITED(secondEnd) && WEXITSTATUS(secondEnd) == 0) << c.what << ": " << secondEnd;
    for (const fs::path& name : c.twoNames ? std::vector{file, twin} : std::vector{file}) {
      const std::string now = FileBytes(name);
      EXPECT_TRUE(now == second) << c.what << ": " << name.filename() << " holds " << now.size()
                                 << " bytes, " << std::count(now.begin(), now.end(), 's')
                                 << " of the second picture's";
    }
    EXPECT_EQ(FolderNames(scratch.path()).size(), c.twoNames ? 2u : 1u) << c.what;
  }
}

// The lock held by the writer's parent or grandparent (the test, as `flock
// FILE TOOL` holds it for the tool): each way of writing a file ends, the
// picture written whole, and nothing is said.
TEST(ToolOutputWriters, ALockThatTheWritersAncestorHoldsIsNotWaitedFor) {
  const std::string old = "the old picture", picture(30000, 'p');
  enum class Way { Replaced, TwoNames, OwnDescriptor, Appended };
  const struct {
    std::string what;
    Way way;
  } ways[] = {
      {"a file that is replaced", Way::Replaced},
      {"a file with two names", Way::TwoNames},
      {"its own descriptor on the file", Way::OwnDescriptor},
      {"its own descriptor appending to the file", Way::Appended},
  };
  for (const auto& w : ways) {
    for (const bool grandchild : {false, true}) {
      const std::string what = w.what + (grandchild ? ", the lock its grandparent's" : "");
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp";
      std::ofstream(file, std::ios::binary) << old;
      if (w.way == Way::TwoNames) fs::create_hard_link(file, scratch.path() / "twin.bmp");
      const int lock = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(lock, 0);
      ASSERT_EQ(::flock(lock, LOCK_EX), 0);
      int said[2];
      ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (grandchild) {
          const pid_t writer = ::fork();
          if (writer != 0)
            ::_exit(writer > 0 && WIFEXITED(AwaitChild(writer, what, kEnds)) ? 0 : 4);
        }
        if (::dup2(said[1], STDERR_FILENO) < 0) ::_exit(3);
        std::string name = file;
        if (w.way == Way::OwnDescriptor || w.way == Way::Appended) {
          const int fd =
              ::open(file.c_str(), w.way == Way::Appended ? O_WRONLY | O_APPEND : O_WRONLY);
          if (fd < 0) ::_exit(3);
          name = "/proc/self/fd/" + std::to_string(fd);
        }
        ::_exit(WriteWhole(name, picture).empty() ? 0 : 2);
      }
      ::close(said[1]);
      const int status = AwaitChild(child, "the writer of " + what, kEnds);
      const std::optional<std::string> stderrText =
          ReadToEndBy(said[0], std::chrono::steady_clock::now() + ChildDeadline);
      ::close(said[0]);
      ::close(lock);

      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
      EXPECT_EQ(stderrText.value_or("(nothing came)"), "") << what;
      const std::string expected = w.way == Way::Appended ? old + picture : picture;
      EXPECT_TRUE(FileBytes(file) == expected)
          << what << ": " << FileBytes(file).size() << " bytes";
    }
  }
}

// A child that writes `picture` into a descriptor of its own open on `file`
// with `flags`, saying nothing (a line that it waits is another test's); its
// process id. It exits 0 once written.
pid_t StartDescriptorWriter(const fs::path& file, int flags, const std::string& picture) {
  const pid_t writer = ::fork();
  if (writer != 0) return writer;
  const int fd = ::open(file.c_str(), flags);
  const int quiet = ::open("/dev/null", O_WRONLY);
  if (fd < 0 || quiet < 0 || ::dup2(quiet, STDERR_FILENO) < 0) ::_exit(3);
  ::_exit(WriteWhole("/proc/self/fd/" + std::to_string(fd), picture).empty() ? 0 : 2);
}

// Another program (not an ancestor) holds the file's lock: a descriptor of
// the writer's own that appends to the file is a stream that takes no lock,
// and is written at once; one that does not append waits, as a named file
// does.
TEST(ToolOutputWriters, AnAppendingDescriptorTakesNoLock) {
  const std::string old = "the old log", picture(30000, 'p');
  TempFolder scratch;
  const fs::path file = scratch.path() / "log";
  std::ofstream(file, std::ios::binary) << old;
  int go[2];
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  int locked[2];
  ASSERT_EQ(::pipe2(locked, O_CLOEXEC), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    ::close(go[1]);  // so that the test's end, whatever it is, lets it go
    const int lock = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    char g = 0;
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0 || ::write(locked[1], "l", 1) != 1) ::_exit(3);
    while (::read(go[0], &g, 1) < 0 && errno == EINTR) {
    }
    ::_exit(0);
  }
  ::close(go[0]);
  ::close(locked[1]);
  char l = 0;
  ASSERT_EQ(::read(locked[0], &l, 1), 1);
  ::close(locked[0]);

  const pid_t appender = StartDescriptorWriter(file, O_WRONLY | O_APPEND, picture);
  ASSERT_GE(appender, 0);
  const int appended = AwaitChild(appender, "the writer of an appending descriptor", kEnds);
  EXPECT_TRUE(WIFEXITED(appended) && WEXITSTATUS(appended) == 0) << appended;
  EXPECT_TRUE(FileBytes(file) == old + picture) << FileBytes(file).size() << " bytes";

  const pid_t writer = StartDescriptorWriter(file, O_WRONLY, picture);
  ASSERT_GE(writer, 0);
  EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(writer); }))
      << "a descriptor that does not append did not wait";
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  ::close(go[1]);
  const int written = AwaitChild(writer, "the writer of a descriptor", kEnds);
  EXPECT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0) << written;
  AwaitChild(holder, "the holder of the lock", kEnds);
}

// The holders of a file's lock as /proc/locks shows them: flock locks on its
// inode and device, not the waiters, nor POSIX locks, nor another file's;
// where no line shows the device stat gives (a btrfs subvolume's), those
// with the inode alone.
TEST(ToolOutputWriters, TheHoldersAreReadFromTheSystemsLocks) {
  struct stat about {};
  about.st_dev = makedev(8, 1);
  about.st_ino = 5678;
  const struct {
    std::string what, text;
    std::vector<pid_t> holders;
  } cases[] = {
      {"one holder and its waiter",
       "1: FLOCK  ADVISORY  WRITE 100 08:01:5678 0 EOF\n"
       "1: -> FLOCK  ADVISORY  WRITE 101 08:01:5678 0 EOF\n",
       {100}},
      {"shared holders, a POSIX lock, another file and another device",
       "1: POSIX  ADVISORY  WRITE 102 08:01:5678 0 EOF\n"
       "2: FLOCK  ADVISORY  READ  104 08:01:5678 0 EOF\n"
       "3: FLOCK  ADVISORY  WRITE 106 08:01:9999 0 EOF\n"
       "4: FLOCK  ADVISORY  WRITE 103 08:02:5678 0 EOF\n"
       "5: FLOCK  ADVISORY  READ  105 08:01:5678 0 EOF\n"
       "6: FLOCK  ADVISORY  READ  104 08:01:5678 0 EOF\n",
       {104, 105}},
      {"a holder of another PID namespace", "1: FLOCK  ADVISORY  WRITE 0 08:01:5678 0 EOF\n", {}},
      {"no line with the device", "1: FLOCK  ADVISORY  WRITE 107 00:2c:5678 0 EOF\n", {107}},
      {"nothing held", "", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::FlockHolders(c.text, about), c.holders) << c.what;
}

}  // namespace
}  // namespace vesk::test

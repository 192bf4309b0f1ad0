// Two programs writing one file at the same time: the second says at once
// that it waits, and for whom, then waits for the first to end its write,
// whatever name each gives the file and whatever flock(2) lock a script holds
// around both, and the file ends as one whole picture, the second's. Another
// program's record lock is waited for too, also by a descriptor that appends
// (a shell's `>>`). A lock that never meets the writers' lock (flock(2)'s,
// held by an ancestor or on an inherited descriptor, as `flock FILE TOOL`
// and `( flock 9 && TOOL ) 9>>FILE` hold it), or one that the writer's own
// process holds (which it would never let go while it waits), is not waited
// for.
#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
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

// Whether `pid` waits for a lock on the file of inode `inode` now: it runs,
// and /proc/locks shows a waiter on that inode ("1: -> OFDLCK ADVISORY WRITE
// -1 08:01:5678 0 EOF": an open file's lock shows no process), which in
// these tests is that writer's; nothing once it has ended.
std::optional<bool> WaitingForALock(pid_t pid, ino_t inode) {
  if (!TaskRunning("/proc/" + std::to_string(pid))) return std::nullopt;
  const std::string onInode = ":" + std::to_string(inode);
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, arrow, kind, advisory, access, holder, file;
    words >> number >> arrow >> kind >> advisory >> access >> holder >> file;
    if (arrow == "->" && file.size() > onInode.size() &&
        file.compare(file.size() - onInode.size(), onInode.size(), onInode) == 0)
      return true;
  }
  return false;
}

// A record lock on the whole file open as `fd`, with `command` (F_SETLKW, a
// process's lock; F_OFD_SETLKW, an open file's): whether it is held.
bool RecordLock(int fd, int command) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, command, &whole) == 0;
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
    // `flock FILE sh -c 'TOOL FILE & TOOL FILE & wait'`: both writers start
    // under the test's flock(2) lock, its descriptor theirs too.
    for (const bool wrapped : {false, true}) {
      const std::string what = c.what + (wrapped ? ", both under a flock(2) lock" : "");
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
      std::ofstream(file, std::ios::binary) << old;
      if (c.twoNames) fs::create_hard_link(file, twin);
      const fs::path secondName = c.twoNames ? twin : file;
      const ino_t inode = About(file).st_ino;
      const int wrapper = wrapped ? ::open(file.c_str(), O_RDONLY) : -1;
      if (wrapped) {
        ASSERT_EQ(::flock(wrapper, LOCK_EX), 0) << what;
      }
      HeldWrite held;
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) ::_exit(WriteWhole(file, first, held.Calls(c.at)).empty() ? 0 : 2);
      const bool stopped = held.Stopped();
      EXPECT_TRUE(stopped) << what;
      int said[2];
      ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
      const pid_t later = ::fork();
      ASSERT_GE(later, 0);
      if (later == 0) {
        if (::dup2(said[1], STDERR_FILENO) < 0) ::_exit(3);
        ::_exit(WriteWhole(secondName, second).empty() ? 0 : 2);
      }
      ::close(said[1]);

      EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(later, inode); }))
          << what << ": the second writer did not wait";
      // Said before the first writer lets go.
      EXPECT_EQ(SaidSoFar(said[0]), WaitingFor(secondName, writer)) << what;
      ::close(said[0]);
      if (stopped) held.LetGo();
      const int firstEnd = AwaitChild(writer, "the first writer of " + what, kEnds);
      const int secondEnd = AwaitChild(later, "the second writer of " + what, kEnds);
      if (wrapper >= 0) ::close(wrapper);

      EXPECT_TRUE(WIFEXITED(firstEnd) && WEXITSTATUS(firstEnd) == 0) << what << ": " << firstEnd;
      EXPECT_TRUE(WIFEXITED(secondEnd) && WEXITSTATUS(secondEnd) == 0) << what << ": " << secondEnd;
      for (const fs::path& name : c.twoNames ? std::vector{file, twin} : std::vector{file}) {
        const std::string now = FileBytes(name);
        EXPECT_TRUE(now == second)
            << what << ": " << name.filename() << " holds " << now.size() << " bytes, "
            << std::count(now.begin(), now.end(), 's') << " of the second picture's";
      }
      EXPECT_EQ(FolderNames(scratch.path()).size(), c.twoNames ? 2u : 1u) << what;
    }
  }
}

// A lock on the file that the writer's process meets only through its
// ancestors, its inherited descriptors or itself: each way of writing the
// file ends, the picture written whole, and nothing is said.
TEST(ToolOutputWriters, ALockAroundTheWriterIsNotWaitedFor) {
  const std::string old = "the old picture", picture(30000, 'p');
  enum class Holder { Parent, Grandparent, EndedTaker, OwnProcess, InheritedOpen };
  const struct {
    std::string what;
    Holder holder;
  } holders[] = {
      {"a flock(2) lock of its parent (`flock FILE TOOL`)", Holder::Parent},
      {"a flock(2) lock of its grandparent", Holder::Grandparent},
      {"a flock(2) lock on a descriptor it inherited, its taker ended "
       "(`( flock 9 && TOOL ) 9>>FILE`)",
       Holder::EndedTaker},
      {"its own process's record lock (as one that came with its exec)", Holder::OwnProcess},
      {"an open file's record lock on a descriptor it inherited", Holder::InheritedOpen},
  };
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
  for (const auto& h : holders) {
    for (const auto& w : ways) {
      const std::string what = w.what + ", " + h.what;
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp";
      std::ofstream(file, std::ios::binary) << old;
      if (w.way == Way::TwoNames) fs::create_hard_link(file, scratch.path() / "twin.bmp");
      // The test's descriptor, which the writer inherits.
      const int lock = ::open(file.c_str(), O_RDWR | O_APPEND);
      ASSERT_GE(lock, 0);
      switch (h.holder) {
        case Holder::Parent:
        case Holder::Grandparent: ASSERT_EQ(::flock(lock, LOCK_EX), 0); break;
        case Holder::EndedTaker: {
          const pid_t taker = ::fork();
          ASSERT_GE(taker, 0);
          if (taker == 0) ::_exit(::flock(lock, LOCK_EX) == 0 ? 0 : 3);
          ASSERT_EQ(AwaitChild(taker, "flock of " + what, kEnds), 0);
          break;
        }
        case Holder::InheritedOpen: ASSERT_TRUE(RecordLock(lock, F_OFD_SETLKW)); break;
        case Holder::OwnProcess: break;
      }
      int said[2];
      ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        if (h.holder == Holder::Grandparent) {
          const pid_t writer = ::fork();
          if (writer != 0)
            ::_exit(writer > 0 && WIFEXITED(AwaitChild(writer, what, kEnds)) ? 0 : 4);
        }
        if (h.holder == Holder::OwnProcess && !RecordLock(lock, F_SETLKW)) ::_exit(3);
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

// Another program holds a record lock on the file, a process's (lockf) or an
// open file's: a writer waits for it and says for whom, whether it writes
// the file by its name or through a descriptor of its own that appends (a
// shell's `>>`), and writes once it is let go. The writer's own lock of the
// same kind on another file changes nothing.
TEST(ToolOutputWriters, AnotherProgramsRecordLockIsWaitedFor) {
  const std::string old = "the old picture", picture(30000, 'p');
  const struct {
    std::string what;
    int command;
  } locks[] = {
      {"a process's record lock", F_SETLKW},
      {"an open file's record lock", F_OFD_SETLKW},
  };
  for (const auto& l : locks) {
    for (const bool appends : {false, true}) {
      const std::string what =
          l.what + (appends ? ", the writer's descriptor appending" : ", the file by its name");
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp";
      std::ofstream(file, std::ios::binary) << old;
      const ino_t inode = About(file).st_ino;
      int go[2], locked[2], said[2];
      ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
      ASSERT_EQ(::pipe2(locked, O_CLOEXEC), 0);
      ASSERT_EQ(::pipe2(said, O_CLOEXEC), 0);
      const pid_t holder = ::fork();
      ASSERT_GE(holder, 0);
      if (holder == 0) {
        ::close(go[1]);  // so that the test's end, whatever it is, lets it go
        const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || !RecordLock(fd, l.command) || ::write(locked[1], "l", 1) != 1) ::_exit(3);
        char g = 0;
        while (::read(go[0], &g, 1) < 0 && errno == EINTR) {
        }
        ::_exit(0);
      }
      ::close(go[0]);
      ::close(locked[1]);
      char l1 = 0;
      ASSERT_EQ(::read(locked[0], &l1, 1), 1) << what;
      ::close(locked[0]);

      // The writer's descriptor that appends, opened here to know its name.
      const int appending = appends ? ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
      ASSERT_EQ(appending >= 0, appends);
      const fs::path name = appends ? fs::path("/proc/self/fd/" + std::to_string(appending)) : file;
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) {
        // A lock of its own on another file is no lock of this one's.
        std::ofstream(scratch.path() / "other.bmp") << old;
        const int other = ::open((scratch.path() / "other.bmp").c_str(), O_RDWR);
        if (other < 0 || !RecordLock(other, l.command)) ::_exit(3);
        if (::dup2(said[1], STDERR_FILENO) < 0) ::_exit(3);
        ::_exit(WriteWhole(name, picture).empty() ? 0 : 2);
      }
      ::close(said[1]);
      if (appending >= 0) ::close(appending);
      EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(writer, inode); }))
          << what << ": the writer did not wait";
      EXPECT_EQ(SaidSoFar(said[0]), WaitingFor(name, holder)) << what;
      ::close(said[0]);
      ASSERT_EQ(::write(go[1], "g", 1), 1);
      ::close(go[1]);
      const int written = AwaitChild(writer, "the writer of " + what, kEnds);
      AwaitChild(holder, "the holder of " + what, kEnds);
      EXPECT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0) << what << ": " << written;
      EXPECT_TRUE(FileBytes(file) == (appends ? old + picture : picture))
          << what << ": " << FileBytes(file).size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace vesk::test

// Two programs writing one file at the same time: the second says at once
// that it waits, then waits for the first to end its write, whatever name
// each gives the file and whatever lock a script holds around both (a
// flock(2) lock, or an open file's record lock on a descriptor both
// inherit), and the file ends as one whole picture, the second's. Another
// program's record lock is waited for too, also by a descriptor that appends
// (a shell's `>>`), and a process's lock names its process; saying so waits
// on no other file system, not even a stopped one. A lock that never meets
// the writers' lock (flock(2)'s, held by an ancestor or on an inherited
// descriptor, as `flock FILE TOOL` and `( flock 9 && TOOL ) 9>>FILE` hold
// it), or one that the writer's own process or an open it inherited holds
// (which would never be let go while it waits), is not waited for, and a
// process lock that came with the writer is kept to its end.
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
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/HeldWrite.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"
#include "tests/tools/StoppedMount.h"
#include "tools/ToolOutput.h"
#include "tools/WriterLock.h"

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

// What the writer says when it waits for the lock on `name`: held by the
// process `holder`, or (0) by an open file, which belongs to no process.
std::string WaitingFor(const fs::path& name, pid_t holder = 0) {
  return std::string(program_invocation_short_name) + ": waiting for \"" + name.string() +
         "\", which another writer holds" +
         (holder > 0 ? " (" + tools::ProcessForMessage(holder) + ")" : "") + "\n";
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

// Whether this process's parent holds a process's record lock on the file
// open as `fd`, as another process sees it.
bool ParentsLockOn(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK && whole.l_pid == ::getppid();
}

// A writer of `picture` as `name`, in a child whose standard error comes to
// the test through a pipe (`said`, the reading end, the test's to close).
// `before` runs in the child first; a result other than 0 ends the child
// with that code.
struct SayingWriter {
  pid_t pid = -1;
  int said = -1;
};
SayingWriter StartSayingWriter(
    const fs::path& name, const std::string& picture,
    const std::function<int()>& before = [] { return 0; }) {
  int said[2];
  if (::pipe2(said, O_CLOEXEC) != 0) return {};
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (const int code = before(); code != 0) ::_exit(code);
    if (::dup2(said[1], STDERR_FILENO) < 0) ::_exit(3);
    ::_exit(WriteWhole(name, picture).empty() ? 0 : 2);
  }
  ::close(said[1]);
  return {pid, said[0]};
}

// Another program that holds a record lock, taken with `command`, on the
// whole of `file` until the test lets it go (or ends).
class LockedElsewhere {
 public:
  LockedElsewhere(const fs::path& file, int command) {
    int go[2], locked[2];
    if (::pipe2(go, O_CLOEXEC) != 0 || ::pipe2(locked, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes for the lock's holder";
      return;
    }
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(go[1]);  // so that the test's end, whatever it is, lets it go
      const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0 || !RecordLock(fd, command) || ::write(locked[1], "l", 1) != 1) ::_exit(3);
      char g = 0;
      while (::read(go[0], &g, 1) < 0 && errno == EINTR) {
      }
      ::_exit(0);
    }
    ::close(go[0]);
    ::close(locked[1]);
    go_ = go[1];
    char l = 0;
    if (pid_ < 0 || ::read(locked[0], &l, 1) != 1) ADD_FAILURE() << "the lock was not taken";
    ::close(locked[0]);
  }
  ~LockedElsewhere() { LetGo(); }
  LockedElsewhere(const LockedElsewhere&) = delete;
  LockedElsewhere& operator=(const LockedElsewhere&) = delete;

  pid_t pid() const { return pid_; }

  void LetGo() {
    if (go_ < 0) return;
    if (::write(go_, "g", 1) != 1) ADD_FAILURE() << "the lock's holder cannot be let go";
    ::close(go_);
    go_ = -1;
    if (pid_ > 0) AwaitChild(pid_, "the holder of a lock", kEnds);
  }

 private:
  pid_t pid_ = -1;
  int go_ = -1;
};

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
  // `flock FILE sh -c 'TOOL FILE & TOOL FILE & wait'`, or `flock --fcntl`:
  // both writers start under the test's lock, its descriptor theirs too.
  const struct {
    std::string what;
    int command;  // 0: no lock around them
  } wrappers[] = {
      {"", 0},
      {", both under a flock(2) lock", LOCK_EX},
      {", both under an open file's record lock", F_OFD_SETLKW},
  };
  for (const auto& c : cases) {
    for (const auto& wrapping : wrappers) {
      const std::string what = c.what + wrapping.what;
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
      std::ofstream(file, std::ios::binary) << old;
      if (c.twoNames) fs::create_hard_link(file, twin);
      const fs::path secondName = c.twoNames ? twin : file;
      const ino_t inode = About(file).st_ino;
      const int wrapper = wrapping.command != 0 ? ::open(file.c_str(), O_RDWR) : -1;
      if (wrapping.command == LOCK_EX) {
        ASSERT_EQ(::flock(wrapper, LOCK_EX), 0) << what;
      } else if (wrapping.command != 0) {
        ASSERT_TRUE(RecordLock(wrapper, wrapping.command)) << what;
      }
      HeldWrite held;
      const pid_t writer = ::fork();
      ASSERT_GE(writer, 0);
      if (writer == 0) ::_exit(WriteWhole(file, first, held.Calls(c.at)).empty() ? 0 : 2);
      const bool stopped = held.Stopped();
      EXPECT_TRUE(stopped) << what;
      const SayingWriter later = StartSayingWriter(secondName, second);
      ASSERT_GT(later.pid, 0);

      EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(later.pid, inode); }))
          << what << ": the second writer did not wait";
      // Said before the first writer lets go.
      EXPECT_EQ(SaidSoFar(later.said), WaitingFor(secondName)) << what;
      ::close(later.said);
      if (stopped) held.LetGo();
      const int firstEnd = AwaitChild(writer, "the first writer of " + what, kEnds);
      const int secondEnd = AwaitChild(later.pid, "the second writer of " + what, kEnds);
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
// file, tried first as every tool tries it, ends, the picture written whole,
// and nothing is said. Its own process's lock is still held then: closing
// any descriptor of the file would have let go of it.
TEST(ToolOutputWriters, ALockAroundTheWriterIsNotWaitedFor) {
  const std::string old = "the old picture", picture(30000, 'p');
  enum class Holder { Parent, Grandparent, EndedTaker, OwnProcess, InheritedOpen, InheritedBoth };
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
      {"an open file's record lock and a flock(2) lock on a descriptor it inherited",
       Holder::InheritedBoth},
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
        case Holder::InheritedBoth:
          ASSERT_TRUE(RecordLock(lock, F_OFD_SETLKW));
          ASSERT_EQ(::flock(lock, LOCK_EX), 0);
          break;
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
        if (!tools::TryOutput(name).empty() || !WriteWhole(name, picture).empty()) ::_exit(2);
        if (h.holder != Holder::OwnProcess) ::_exit(0);
        // Seen by a child of its own, through the test's descriptor, which
        // stays on the old file where the new one took its place.
        const pid_t probe = ::fork();
        if (probe == 0) ::_exit(ParentsLockOn(lock) ? 0 : 5);
        const int seen = probe > 0 ? AwaitChild(probe, "the probe of " + what, kEnds) : -1;
        ::_exit(WIFEXITED(seen) ? WEXITSTATUS(seen) : 6);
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
// open file's: a writer waits for it and says so, naming the process that
// holds a process's lock, whether it writes the file by its name or through
// a descriptor of its own that appends (a shell's `>>`), and writes once it
// is let go. The writer's own lock of the same kind on another file changes
// nothing.
TEST(ToolOutputWriters, AnotherProgramsRecordLockIsWaitedFor) {
  const std::string old = "the old picture", picture(30000, 'p');
  const struct {
    std::string what;
    int command;
    bool named;
  } locks[] = {
      {"a process's record lock", F_SETLKW, true},
      {"an open file's record lock", F_OFD_SETLKW, false},
  };
  for (const auto& l : locks) {
    for (const bool appends : {false, true}) {
      const std::string what =
          l.what + (appends ? ", the writer's descriptor appending" : ", the file by its name");
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp";
      std::ofstream(file, std::ios::binary) << old;
      const ino_t inode = About(file).st_ino;
      LockedElsewhere holder(file, l.command);

      // The writer's descriptor that appends, opened here to know its name.
      const int appending = appends ? ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC) : -1;
      ASSERT_EQ(appending >= 0, appends);
      const fs::path name = appends ? fs::path("/proc/self/fd/" + std::to_string(appending)) : file;
      const SayingWriter writer = StartSayingWriter(name, picture, [&] {
        // A lock of its own on another file is no lock of this one's.
        std::ofstream(scratch.path() / "other.bmp") << old;
        const int other = ::open((scratch.path() / "other.bmp").c_str(), O_RDWR);
        return other >= 0 && RecordLock(other, l.command) ? 0 : 3;
      });
      ASSERT_GT(writer.pid, 0);
      if (appending >= 0) ::close(appending);
      EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(writer.pid, inode); }))
          << what << ": the writer did not wait";
      EXPECT_EQ(SaidSoFar(writer.said), WaitingFor(name, l.named ? holder.pid() : 0)) << what;
      ::close(writer.said);
      holder.LetGo();
      const int written = AwaitChild(writer.pid, "the writer of " + what, kEnds);
      EXPECT_TRUE(WIFEXITED(written) && WEXITSTATUS(written) == 0) << what << ": " << written;
      EXPECT_TRUE(FileBytes(file) == (appends ? old + picture : picture))
          << what << ": " << FileBytes(file).size() << " bytes";
    }
  }
}

// A file held open by a program on a FUSE mount whose server is stopped (as
// a dead network mount is): a writer that finds its file's lock held says so
// at once, waits for the lock alone, and writes once it is let go.
TEST(ToolOutputWriters, AWaitIsSaidBesideAStoppedMount) {
  TempFolder scratch;
  const StoppedMount mount(scratch.path() / "mount");
  if (!mount.why().empty()) GTEST_SKIP() << "no stopped FUSE mount: " << mount.why();
  const fs::path file = scratch.path() / "shot.bmp";
  std::ofstream(file, std::ios::binary) << "the old picture";
  const ino_t inode = About(file).st_ino;
  const std::string picture(30000, 'p');
  LockedElsewhere holder(file, F_OFD_SETLKW);
  const SayingWriter writer = StartSayingWriter(file, picture);
  ASSERT_GT(writer.pid, 0);
  EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(writer.pid, inode); }))
      << "the writer did not come to wait for the lock";
  EXPECT_EQ(SaidSoFar(writer.said), WaitingFor(file));
  ::close(writer.said);
  holder.LetGo();
  // A writer held by the stopped mount is killed here, so that the mount
  // goes with the test.
  const std::optional<int> written = ChildEnds(writer.pid, kEnds);
  if (!written) KillChild(writer.pid);
  ASSERT_TRUE(written) << "the writer did not end";
  EXPECT_TRUE(WIFEXITED(*written) && WEXITSTATUS(*written) == 0) << *written;
  EXPECT_TRUE(FileBytes(file) == picture) << FileBytes(file).size() << " bytes";
}

}  // namespace
}  // namespace vesk::test

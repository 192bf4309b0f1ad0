// A write that cannot finish leaves nothing behind: a file-size limit is a
// failed write (not a SIGXFSZ that ends the program mid-write), SIGINT,
// SIGQUIT, SIGTERM or SIGHUP in the middle of a write remove its temporary file before
// the program ends, as that signal, and so does a close or a rename that
// fails. A file written in place is written to its end before such a signal
// ends the program. The temporary file is named after its
// target, so that one found in a folder says whose it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/HeldWrite.h"
#include "tests/tools/OutputFixture.h"
#include "tools/TemporaryFile.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::FileCalls;
using tools::SystemFileCalls;
using tools::TemporaryName;
using tools::WriteWhole;

const std::string kShot = "BM" + std::string(600, 's');
const std::string kOld = "the old picture";

// The signals that end a tool, the terminal's Ctrl-C and Ctrl-\ among them.
constexpr int kEnding[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};

// How long a writer may take to end once it has been sent its signal or let
// go on: it has only a temporary file to remove, or a few kilobytes to write,
// and 30 s leaves room for a busy machine and the sanitizers. A signal that
// never comes through (a signal mask not given back after a write) fails the
// test then, naming the writer, instead of holding it until ctest's timeout.
constexpr std::chrono::seconds kEnded{30};

// A child that a test ends with SIGQUIT leaves no core file behind.
void NoCoreFile() {
  const struct rlimit none {};
  ::setrlimit(RLIMIT_CORE, &none);
}

// Two-byte characters, so that a name cut at any byte could split one.
std::string Accented(size_t bytes) {
  std::string name;
  while (name.size() + 2 <= bytes) name += "\xc3\xa9";
  return name;
}

TEST(ToolOutputTemporary, IsNamedAfterItsTargetAndFits) {
  const std::string n255(255, 'n');
  const struct {
    std::string target;
    long longest;
    pid_t pid;
    int attempt;
    std::string name;
  } cases[] = {
      {"shot.bmp", 255, 4321, 0, ".shot.bmp.vesk-4321-0"},
      {"pics/shot.bmp", 255, 4321, 7, "pics/.shot.bmp.vesk-4321-7"},
      // ".", then ".vesk-4321-0": 13 bytes besides the target's name.
      {"/a/b/" + n255, 255, 4321, 0, "/a/b/." + n255.substr(0, 242) + ".vesk-4321-0"},
      {"x/" + n255, 40, 4321, 0, "x/." + n255.substr(0, 27) + ".vesk-4321-0"},
      // 242 bytes left: 121 whole characters; 241 bytes left: 120.
      {Accented(254), 255, 4321, 0, "." + Accented(242) + ".vesk-4321-0"},
      {Accented(254), 255, 54321, 0, "." + Accented(240) + ".vesk-54321-0"},
  };
  for (const auto& c : cases) {
    const std::string name = TemporaryName(c.target, c.longest, c.pid, c.attempt);
    EXPECT_EQ(name, c.name) << c.target;
    EXPECT_LE(static_cast<long>(fs::path(name).filename().string().size()), c.longest);
  }
}

// The picture is written into a new file beside the old one; the write is
// held there (it waits for a signal) until the test has seen the temporary
// file and sent an ending signal. The program ends as that signal would end
// it, the temporary file gone and the old picture as it was.
TEST(ToolOutputInterrupted, AnEndingSignalRemovesTheTemporaryFile) {
  for (const int signal : kEnding) {
    for (const std::string& name :
         {std::string("shot.bmp"), std::string(255, 'n'), Accented(254)}) {
      const std::string what = std::string(strsignal(signal)) + ", " + name;
      TempFolder scratch;
      const fs::path shot = scratch.path() / name;
      std::ofstream(shot, std::ios::binary) << kOld;
      int ready[2];
      ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        NoCoreFile();
        FileCalls held = SystemFileCalls();
        held.write = [&](int, const void*, size_t) -> ssize_t {
          if (::write(ready[1], "w", 1) != 1) ::_exit(1);
          for (;;) ::pause();
        };
        WriteWhole(shot, kShot, held);
        ::_exit(2);
      }
      ::close(ready[1]);
      char w = 0;
      ASSERT_EQ(::read(ready[0], &w, 1), 1) << what;
      ::close(ready[0]);
      const long longest = ::pathconf(scratch.path().c_str(), _PC_NAME_MAX);
      const std::string temporary =
          fs::path(TemporaryName(shot, longest, child, 0)).filename().string();
      std::vector<std::string> during = {name, temporary};
      std::sort(during.begin(), during.end());
      EXPECT_EQ(FolderNames(scratch.path()), during) << what;

      ASSERT_EQ(::kill(child, signal), 0);
      const int status = AwaitChild(child, "the writer held in its write, sent " + what, kEnded);
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
          << what << ": status " << status;
      EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{name}) << what;
      EXPECT_EQ(FileBytes(shot), kOld) << what;
    }
  }
}

// A file written in place, held in the middle of its write until the test
// has sent an ending signal: the write goes on to its end, and then the
// program ends as that signal would end it, the file holding the new picture
// whole under each name. So for a file with a second name (also where the
// picture is given as shared blocks, which goes on to the file's length),
// and for the program's own descriptor that appends to a file. A program
// that ignores the signal goes on.
TEST(ToolOutputInterrupted, AnEndingSignalWaitsForAnInPlaceWriteToEnd) {
  enum class Way { SecondName, SharedBlocks, OwnDescriptor };
  const struct {
    std::string what;
    Way way;
  } ways[] = {
      {"a second name", Way::SecondName},
      {"a second name, the picture given as shared blocks", Way::SharedBlocks},
      {"its own descriptor appending to the file", Way::OwnDescriptor},
  };
  const std::string shot(kShot.size() * 40, 'n');
  for (const int signal : {SIGINT, SIGQUIT, SIGTERM, SIGHUP, 0}) {
    for (const auto& w : ways) {
      // 0: SIGHUP, which the program ignores.
      const std::string what =
          (signal != 0 ? std::string(strsignal(signal)) : "an ignored hangup") + ", " + w.what;
      TempFolder scratch;
      const fs::path file = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
      std::ofstream(file, std::ios::binary) << kOld;
      fs::create_hard_link(file, twin);
      const int appending = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
      ASSERT_GE(appending, 0);
      const std::string written = w.way == Way::OwnDescriptor
                                      ? "/proc/self/fd/" + std::to_string(appending)
                                      : twin.string();
      HeldWrite held;
      const pid_t child = ::fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        NoCoreFile();
        if (signal == 0) ::signal(SIGHUP, SIG_IGN);
        const auto at =
            w.way == Way::SharedBlocks ? HeldWrite::At::SharedBlocks : HeldWrite::At::FirstWrite;
        ::_exit(WriteWhole(written, shot, held.Calls(at)).empty() ? 0 : 2);
      }
      ::close(appending);
      const bool stopped = held.Stopped();
      EXPECT_TRUE(stopped) << what;
      if (stopped) {
        ASSERT_EQ(::kill(child, signal != 0 ? signal : SIGHUP), 0);
        held.LetGo();
      }
      const int status = AwaitChild(child, "the writer let go on, " + what, kEnded);

      if (signal != 0) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << what << ": status " << status;
      } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
      }
      const std::string expected = w.way == Way::OwnDescriptor ? kOld + shot : shot;
      for (const fs::path& name : {file, twin}) {
        const std::string now = FileBytes(name);
        EXPECT_TRUE(now == expected)
            << what << ": " << name.filename() << " holds " << now.size() << " bytes, "
            << std::count(now.begin(), now.end(), 'n') << " of them new";
      }
      EXPECT_EQ(FolderNames(scratch.path()), (std::vector<std::string>{"shot.bmp", "twin.bmp"}))
          << what;
    }
  }
}

// Under a file-size limit smaller than the picture, with SIGXFSZ's default
// action (which would end the program), each kind of file fails with "File
// too large" and is left as it was; the program goes on.
TEST(ToolOutputInterrupted, AFileSizeLimitIsAFailedWrite) {
  TempFolder scratch;
  const fs::path folder = scratch.path();
  std::ofstream(folder / "old.bmp") << kOld;
  std::ofstream(folder / "linked.bmp") << kOld;
  fs::create_hard_link(folder / "linked.bmp", folder / "twin.bmp");
  FileCalls noRoom = SystemFileCalls();
  noRoom.reserve = [](int, off_t, off_t) { return EOPNOTSUPP; };
  const struct {
    std::string name;
    const FileCalls& calls;
  } cases[] = {
      {"new.bmp", SystemFileCalls()},
      {"old.bmp", SystemFileCalls()},
      {"linked.bmp", SystemFileCalls()},
      {"linked.bmp", noRoom},  // where room cannot be reserved
  };
  const ChildEnd child = InChild([&] {
    const struct rlimit limit { 300, 300 };
    ::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("no limit set");
    std::string said;
    for (const auto& c : cases) {
      const std::string written = WriteWhole(folder / c.name, kShot, c.calls);
      if (written != "File too large") said += c.name + ": \"" + written + "\"\n";
    }
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    if (now.sa_handler != SIG_DFL) said += "SIGXFSZ is left ignored\n";
    return said;
  });

  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
      << "status " << child.status;
  EXPECT_EQ(child.said, "");
  EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"linked.bmp", "old.bmp", "twin.bmp"}));
  for (const char* name : {"old.bmp", "linked.bmp", "twin.bmp"})
    EXPECT_EQ(FileBytes(folder / name), kOld) << name;
}

// A close or a rename that fails as the new file takes its target's place:
// the reason is said, the new file is gone, and an old picture stays as it
// was.
TEST(ToolOutputInterrupted, AFailedCloseOrRenameRemovesTheTemporaryFile) {
  FileCalls closeFails = SystemFileCalls();
  closeFails.close = [](int fd) {
    ::close(fd);
    return EIO;
  };
  FileCalls renameFails = SystemFileCalls();
  renameFails.rename = [](const char*, const char*) { return EXDEV; };
  const struct {
    std::string what;
    const FileCalls& calls;
    std::string reason;
  } cases[] = {
      {"close", closeFails, "Input/output error"},
      {"rename", renameFails, "Invalid cross-device link"},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path old = scratch.path() / "old.bmp";
    std::ofstream(old, std::ios::binary) << kOld;

    EXPECT_EQ(WriteWhole(old, kShot, c.calls), c.reason) << c.what;
    EXPECT_EQ(WriteWhole(scratch.path() / "new.bmp", kShot, c.calls), c.reason) << c.what;

    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"old.bmp"}) << c.what;
    EXPECT_EQ(FileBytes(old), kOld) << c.what;
  }
}

// The old picture in `shot`, which is replaced, and in `linked`, which has a
// second name beside it (twin.bmp) and is written in place.
void PutOldPictures(const fs::path& shot, const fs::path& linked) {
  std::ofstream(shot, std::ios::binary) << kOld;
  std::ofstream(linked, std::ios::binary) << kOld;
  fs::create_hard_link(linked, linked.parent_path() / "twin.bmp");
}

// What the open `fd` is, for the calls' record: a folder, or a file's name.
std::string Named(int fd) {
  struct stat about {};
  if (::fstat(fd, &about) == 0 && S_ISDIR(about.st_mode)) return "the folder";
  std::error_code error;
  return fs::read_symlink("/proc/self/fd/" + std::to_string(fd), error).filename().string();
}

// Before a picture is said to be written it is had on the disk, so that a
// machine that stops then leaves the old picture or the new one: a new file
// is flushed before it takes the old one's place, and its folder after; a
// file written in place is flushed before the write ends.
TEST(ToolOutputInterrupted, ThePictureIsOnTheDiskBeforeItIsSaidToBeWritten) {
  TempFolder scratch;
  const fs::path shot = scratch.path() / "shot.bmp", linked = scratch.path() / "linked.bmp";
  PutOldPictures(shot, linked);
  std::vector<std::string> done;
  FileCalls recorded = SystemFileCalls();
  recorded.sync = [&](int fd) {
    done.push_back("flush " + Named(fd));
    return SystemFileCalls().sync(fd);
  };
  recorded.close = [&](int fd) {
    done.push_back("close " + Named(fd));
    return SystemFileCalls().close(fd);
  };
  recorded.rename = [&](const char* from, const char* to) {
    done.push_back("rename");
    return SystemFileCalls().rename(from, to);
  };
  const long longest = ::pathconf(scratch.path().c_str(), _PC_NAME_MAX);
  const std::string temporary = fs::path(TemporaryName(shot, longest, ::getpid(), 0)).filename();

  EXPECT_EQ(WriteWhole(shot, kShot, recorded), "");
  EXPECT_EQ(done, (std::vector<std::string>{"flush " + temporary, "close " + temporary, "rename",
                                            "flush the folder"}));
  done.clear();
  EXPECT_EQ(WriteWhole(linked, kShot, recorded), "");
  EXPECT_EQ(done, std::vector<std::string>{"flush linked.bmp"});
  EXPECT_EQ(FileBytes(shot), kShot);
  EXPECT_EQ(FileBytes(linked), kShot);
}

// A flush that fails is a failed write: a new file goes, the old picture
// stays as it was; a file written in place says the reason.
TEST(ToolOutputInterrupted, AFailedFlushIsAFailedWrite) {
  TempFolder scratch;
  const fs::path shot = scratch.path() / "shot.bmp", linked = scratch.path() / "linked.bmp";
  PutOldPictures(shot, linked);
  FileCalls failing = SystemFileCalls();
  failing.sync = [](int fd) {
    struct stat about {};
    return ::fstat(fd, &about) == 0 && S_ISREG(about.st_mode) ? EIO : 0;
  };

  EXPECT_EQ(WriteWhole(shot, kShot, failing), "Input/output error");
  EXPECT_EQ(WriteWhole(scratch.path() / "new.bmp", kShot, failing), "Input/output error");
  EXPECT_EQ(WriteWhole(linked, kShot, failing), "Input/output error");

  EXPECT_EQ(FileBytes(shot), kOld);
  EXPECT_EQ(FolderNames(scratch.path()),
            (std::vector<std::string>{"linked.bmp", "shot.bmp", "twin.bmp"}));
}

}  // namespace
}  // namespace vesk::test

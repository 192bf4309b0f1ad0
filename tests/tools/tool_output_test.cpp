// How the tools write an output file: a plain file is replaced whole and
// keeps its mode and owner, links lead to their targets, a file with several
// names and anything that is not a plain file are written in place, and an
// open descriptor is written where it stands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::TryOutput;
using tools::WriteWhole;

// A picture's worth of bytes, a NUL among them.
const std::string kPicture = "BM" + std::string(1, '\0') + std::string(500, '\x5a') + "end";

void Put(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ToolOutput, AReplacedFileKeepsItsModeAndOwner) {
  // Only root can give a file another owner, or write a write-protected
  // file (as a shell's `>` does); anyone else checks the mode of the others.
  const bool root = ::geteuid() == 0;
  std::vector<mode_t> modes = {0600, 0640, 0751};
  if (root) modes.push_back(0444);
  for (const mode_t mode : modes) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "shot.bmp";
    Put(shot, "the old picture, longer than the new one" + std::string(1000, '.'));
    ASSERT_EQ(::chmod(shot.c_str(), mode), 0);
    if (root) {
      ASSERT_EQ(::chown(shot.c_str(), 4321, 4322), 0);
    }
    const struct stat before = About(shot);

    EXPECT_EQ(TryOutput(shot), "") << std::oct << mode;
    EXPECT_EQ(WriteWhole(shot, kPicture), "") << std::oct << mode;

    const struct stat after = About(shot);
    EXPECT_EQ(FileBytes(shot), kPicture) << std::oct << mode;
    EXPECT_EQ(after.st_mode & 07777, mode) << std::oct << (after.st_mode & 07777);
    EXPECT_EQ(after.st_uid, before.st_uid) << std::oct << mode;
    EXPECT_EQ(after.st_gid, before.st_gid) << std::oct << mode;
    // A new file took its place whole, and nothing else is left beside it.
    EXPECT_NE(after.st_ino, before.st_ino) << std::oct << mode;
    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"shot.bmp"});
  }
}

TEST(ToolOutput, ANewFileTakesTheModeTheUmaskLeaves) {
  for (const auto& [mask, mode] : {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}}) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "new.bmp";
    const mode_t was = ::umask(mask);
    const std::string written = WriteWhole(shot, kPicture);
    ::umask(was);
    EXPECT_EQ(written, "");
    EXPECT_EQ(About(shot).st_mode & 07777, mode) << std::oct << mask;
  }
}

// Each link stays as it was and its last target gets the picture, there or
// not yet; a relative target is found from its link's folder (not from the
// working folder, which is the build's).
TEST(ToolOutput, LinksAreFollowedToTheirTarget) {
  struct Link {
    std::string at, to;
  };
  struct Case {
    std::string what;
    std::vector<Link> links;
    std::string written;  // the path given, in the test's folder
    std::string target;   // where the picture must land
    bool targetThere;     // as a file of mode 600
  };
  const std::string absolute = "@/";  // the test's folder, in a link's target
  const std::vector<Case> cases = {
      {"a link to a file", {{"links/a.bmp", "@/pics/a.bmp"}}, "links/a.bmp", "pics/a.bmp", true},
      {"a link to nothing yet",
       {{"links/b.bmp", "@/pics/b.bmp"}},
       "links/b.bmp",
       "pics/b.bmp",
       false},
      {"a relative link", {{"links/c.bmp", "../pics/c.bmp"}}, "links/c.bmp", "pics/c.bmp", true},
      {"a relative link to nothing yet",
       {{"links/d.bmp", "../pics/d.bmp"}},
       "links/d.bmp",
       "pics/d.bmp",
       false},
      {"a chain of links",
       {{"links/e.bmp", "more/e.bmp"}, {"links/more/e.bmp", "../../pics/e.bmp"}},
       "links/e.bmp",
       "pics/e.bmp",
       false},
      {"a link through a linked folder",
       {{"links/f.bmp", "../folder/f.bmp"}, {"folder", "pics"}},
       "links/f.bmp",
       "pics/f.bmp",
       true},
  };
  for (const Case& c : cases) {
    TempFolder scratch;
    fs::create_directories(scratch.path() / "pics");
    fs::create_directories(scratch.path() / "links" / "more");
    const fs::path target = scratch.path() / c.target;
    if (c.targetThere) {
      Put(target, "the old picture");
      ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    }
    for (const Link& link : c.links) {
      std::string to = link.to;
      if (to.starts_with(absolute)) to = (scratch.path() / to.substr(absolute.size())).string();
      fs::create_symlink(to, scratch.path() / link.at);
    }
    const fs::path written = scratch.path() / c.written;

    EXPECT_EQ(TryOutput(written), "") << c.what;
    EXPECT_EQ(WriteWhole(written, kPicture), "") << c.what;

    EXPECT_EQ(FileBytes(target), kPicture) << c.what;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target))) << c.what;
    if (c.targetThere) {
      EXPECT_EQ(About(target).st_mode & 07777, 0600u) << c.what;
    }
    for (const Link& link : c.links) {
      EXPECT_TRUE(fs::is_symlink(scratch.path() / link.at)) << c.what << ": " << link.at;
    }
    EXPECT_EQ(FolderNames(target.parent_path()), std::vector<std::string>{target.filename()})
        << c.what;
  }
}

// The temporary file beside a picture has a short name of its own, so the
// longest name the system takes works, once made and once replaced.
TEST(ToolOutput, TakesNamesAsLongAsTheSystemTakes) {
  for (const size_t length : {250u, 255u}) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / std::string(length, 'n');
    for (const std::string& bytes : {std::string("first"), kPicture}) {
      EXPECT_EQ(TryOutput(shot), "") << length;
      EXPECT_EQ(WriteWhole(shot, bytes), "") << length;
      EXPECT_EQ(FileBytes(shot), bytes) << length;
    }
    EXPECT_EQ(FolderNames(scratch.path()).size(), 1u);
  }
}

// Each name shows the new picture: the one file they share is written, and
// what was longer in the old one is gone.
TEST(ToolOutput, AFileWithSeveralNamesIsWrittenInPlace) {
  for (const std::string& old : {std::string("short"), std::string(4000, 'o')}) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
    Put(shot, old);
    ASSERT_EQ(::chmod(shot.c_str(), 0640), 0);
    fs::create_hard_link(shot, twin);
    const ino_t file = About(shot).st_ino;

    EXPECT_EQ(TryOutput(shot), "");
    EXPECT_EQ(FileBytes(shot), old);
    EXPECT_EQ(WriteWhole(shot, kPicture), "");

    for (const fs::path& name : {shot, twin}) {
      EXPECT_EQ(FileBytes(name), kPicture) << name << " after " << old.size() << " bytes";
      EXPECT_EQ(About(name).st_ino, file) << name;
      EXPECT_EQ(About(name).st_nlink, 2u) << name;
      EXPECT_EQ(About(name).st_mode & 07777, 0640u) << name;
    }
  }
}

// The tool's standard output sent to a log, by `>` or by `>>`, and the
// picture written to it under each name of that descriptor, and under each
// name of the log itself, from the main thread and from another: the log
// keeps what it held, then what the tool printed before the picture (still in
// stdio's buffer when the picture is written), the picture, and what the tool
// printed after it.
TEST(ToolOutput, AnOwnDescriptorIsWrittenWhereItStands) {
  // PID and TID stand for the process and the writing thread, @ for the
  // test's folder, where the log has a second name and a link leads to it.
  const std::vector<std::string> names = {
      "/dev/stdout",
      "/dev/fd/1",
      "/proc/self/fd/1",
      "/proc/PID/fd/1",
      "/proc/thread-self/fd/1",
      "/proc/self/task/TID/fd/1",
      "/proc/TID/fd/1",
      "@log",
      "@twin",
      "@link",
  };
  const auto spelled = [](std::string name, const fs::path& folder) {
    if (name.starts_with('@')) return (folder / name.substr(1)).string();
    for (const auto& [word, number] :
         {std::pair<std::string, int>{"PID", ::getpid()}, {"TID", ::gettid()}}) {
      if (const size_t at = name.find(word); at != std::string::npos)
        name.replace(at, word.size(), std::to_string(number));
    }
    return name;
  };
  for (const bool append : {false, true}) {
    for (const bool onAThread : {false, true}) {
      for (const std::string& name : names) {
        TempFolder scratch;
        const fs::path log = scratch.path() / "log";
        Put(log, "an old line\n");
        fs::create_hard_link(log, scratch.path() / "twin");
        fs::create_symlink("/proc/thread-self/fd/1", scratch.path() / "link");
        const int fd =
            ::open(log.c_str(), O_WRONLY | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
        ASSERT_GE(fd, 0);
        std::fflush(stdout);
        const int standardOutput = ::dup(1);
        ASSERT_GE(standardOutput, 0);
        ::dup2(fd, 1);
        // Nothing but this goes to the log until standard output is back. The
        // first line stays in stdio's buffer until the picture is written,
        // whether standard output was a terminal (no end of line yet) or not.
        std::printf("printed before|");
        std::string tried, written;
        const auto write = [&] {
          const std::string path = spelled(name, scratch.path());
          tried = TryOutput(path);
          written = WriteWhole(path, kPicture);
        };
        if (onAThread) {
          std::thread(write).join();
        } else {
          write();
        }
        std::printf("printed after\n");
        std::fflush(stdout);
        ::dup2(standardOutput, 1);
        ::close(standardOutput);
        ::close(fd);

        const std::string what =
            name + (append ? " with >>" : " with >") + (onAThread ? " on a thread" : "");
        EXPECT_EQ(tried, "") << what;
        EXPECT_EQ(written, "") << what;
        EXPECT_EQ(FileBytes(log), (append ? "an old line\n" : "") + std::string("printed before|") +
                                      kPicture + "printed after\n")
            << what;
        EXPECT_EQ(FolderNames(scratch.path()), (std::vector<std::string>{"link", "log", "twin"}))
            << what;
      }
    }
  }
}

// Another program's descriptor of a log it appends to: the picture goes at
// the log's end, into the same file.
TEST(ToolOutput, AnotherProgramsDescriptorIsWrittenAtItsEnd) {
  TempFolder scratch;
  const fs::path log = scratch.path() / "log";
  Put(log, "an old line\n");
  const ino_t file = About(log).st_ino;
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  constexpr int kHeld = 40;
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    // Holds the log open as descriptor 40 until told to let go.
    const int fd = ::open(log.c_str(), O_WRONLY | O_APPEND);
    if (fd < 0 || ::dup2(fd, kHeld) < 0 || ::write(ready[1], "r", 1) != 1) ::_exit(1);
    char done;
    ::_exit(::read(release[0], &done, 1) < 0 ? 1 : 0);
  }
  char r = 0;
  ASSERT_EQ(::read(ready[0], &r, 1), 1);
  const std::string name = "/proc/" + std::to_string(holder) + "/fd/" + std::to_string(kHeld);
  const std::string tried = TryOutput(name);
  const std::string written = WriteWhole(name, kPicture);
  ASSERT_EQ(::write(release[1], "d", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);

  EXPECT_EQ(tried, "");
  EXPECT_EQ(written, "");
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FileBytes(log), "an old line\n" + kPicture);
  EXPECT_EQ(About(log).st_ino, file);
}

// A named pipe of the test's own, and a pipe named by this program's
// descriptor: each gets the picture and stays a pipe.
TEST(ToolOutput, APipeIsWrittenIntoNotReplaced) {
  TempFolder scratch;
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int fifoReader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(fifoReader, 0);
  int pipeEnds[2];
  ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);
  const std::string pipeName = "/proc/self/fd/" + std::to_string(pipeEnds[1]);

  for (const auto& [name, reader] :
       {std::pair<std::string, int>{fifo.string(), fifoReader}, {pipeName, pipeEnds[0]}}) {
    EXPECT_EQ(TryOutput(name), "") << name;
    EXPECT_EQ(WriteWhole(name, kPicture), "") << name;
    // The picture is smaller than a pipe holds: it is all there already.
    std::string got(kPicture.size() + 1, '\0');
    const ssize_t n = ::read(reader, got.data(), got.size());
    got.resize(n > 0 ? static_cast<size_t>(n) : 0);
    EXPECT_EQ(got, kPicture) << name;
  }
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  for (const int fd : {fifoReader, pipeEnds[0], pipeEnds[1]}) ::close(fd);
}

// A terminal, by its own name and as /dev/tty (which opens onto the
// terminal of the program's session, another device than /dev/tty itself):
// each gets the picture once.
TEST(ToolOutput, ATerminalIsWrittenIntoByAnyOfItsNames) {
  const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  ASSERT_GE(terminal, 0);
  ASSERT_EQ(::grantpt(terminal), 0);
  ASSERT_EQ(::unlockpt(terminal), 0);
  const std::string name = ::ptsname(terminal);
  const ChildEnd child = InChild([&] {
    // The terminal becomes the child's own: a session's first terminal.
    const int own = ::setsid() < 0 ? -1 : ::open(name.c_str(), O_RDWR);
    struct termios raw {};
    if (own < 0 || ::tcgetattr(own, &raw) != 0) return std::string("no terminal of its own");
    ::cfmakeraw(&raw);
    ::tcsetattr(own, TCSANOW, &raw);
    std::string said;
    for (const std::string& written : {std::string("/dev/tty"), name}) {
      const std::string tried = TryOutput(written), done = WriteWhole(written, kPicture);
      if (!tried.empty() || !done.empty()) said += written + ": " + tried + ", " + done + "\n";
    }
    return said;
  });
  EXPECT_EQ(child.said, "");
  EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << child.status;
  // What was written reaches the terminal's other side on its own time.
  std::string got;
  char chunk[4096];
  const auto deadline = std::chrono::steady_clock::now() + ChildDeadline;
  while (got.size() < 2 * kPicture.size() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{terminal, POLLIN, 0};
    if (::poll(&p, 1, 100) != 1 || (p.revents & POLLIN) == 0) continue;
    const ssize_t n = ::read(terminal, chunk, sizeof chunk);
    if (n <= 0) break;
    got.append(chunk, static_cast<size_t>(n));
  }
  EXPECT_TRUE(got == kPicture + kPicture) << got.size() << " bytes";
  ::close(terminal);
}

// What cannot be written is refused by both, with the system's reason, and
// leaves the folder as it was.
TEST(ToolOutput, RefusesWhatCannotBeWritten) {
  TempFolder scratch;
  const fs::path folder = scratch.path();
  fs::create_directories(folder / "sub");
  fs::create_symlink("loop-b", folder / "loop-a");
  fs::create_symlink("loop-a", folder / "loop-b");
  fs::create_symlink("gone/shot.bmp", folder / "into-nothing");
  Put(folder / "read-only", "kept");
  const int readOnly = ::open((folder / "read-only").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(readOnly, 0);
  const std::vector<std::string> before = FolderNames(folder);
  const struct {
    std::string path, reason;
  } cases[] = {
      {(folder / "sub").string(), "Is a directory"},
      {(folder / "loop-a").string(), "Too many levels of symbolic links"},
      {(folder / "gone" / "shot.bmp").string(), "No such file or directory"},
      {(folder / "into-nothing").string(), "No such file or directory"},
      {(folder / std::string(256, 'n')).string(), "File name too long"},
      {"/proc/self/fd/" + std::to_string(readOnly), "Bad file descriptor"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TryOutput(c.path), c.reason) << c.path;
    EXPECT_EQ(WriteWhole(c.path, kPicture), c.reason) << c.path;
  }
  ::close(readOnly);
  EXPECT_EQ(FolderNames(folder), before);
  EXPECT_EQ(FileBytes(folder / "read-only"), "kept");
}

}  // namespace
}  // namespace vesk::test

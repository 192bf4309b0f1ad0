// A script that holds the picture with flock(1) on a descriptor that the tool
// inherits, as flock's manual shows: the tool's own lock never meets it, so
// the tool writes at once, the new picture whole, and says nothing of a wait.
// A script that takes a process's record lock and then execs the tool: the
// lock lasts as long as the tool.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

TEST(ToolFlock, AToolUnderAScriptsFlockOnAnInheritedDescriptorWrites) {
  const std::string tool = Quoted(ToolProgram("levelshot").string()) + " Title 0 0 pic.bmp 1";
  const struct {
    std::string what, script;
  } scripts[] = {
      {"a subshell's descriptor", "( flock 9 && " + tool + " ) 9>>pic.bmp"},
      {"the shell's own descriptor", "exec 9>>pic.bmp; flock 9; " + tool},
  };
  TempFolder scratch;
  const ToolRun wanted =
      RunTool("levelshot", {"Title", "0", "0", "wanted.bmp", "1"}, scratch.path());
  ASSERT_EQ(wanted.exitCode, 0) << wanted.err;
  const std::string picture = FileBytes(scratch.path() / "wanted.bmp");
  for (const auto& s : scripts) {
    // Replaced where it has one name, written in place where it has two.
    for (const bool twoNames : {false, true}) {
      const std::string what = s.what + (twoNames ? ", the picture with two names" : "");
      const fs::path pic = scratch.path() / "pic.bmp", twin = scratch.path() / "twin.bmp";
      fs::remove(twin);
      std::ofstream(pic, std::ios::binary) << "the old picture";
      if (twoNames) fs::create_hard_link(pic, twin);
      const std::string command =
          "cd " + Quoted(scratch.path().string()) + " && exec > .stdout 2> .stderr && " + s.script;
      const int status = AwaitChild(StartShell(command), command);
      ToolRun run;
      TakePrinted(scratch.path(), run);

      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
      EXPECT_EQ(run.err, "") << what;
      EXPECT_TRUE(FileBytes(pic) == picture) << what << ": " << FileBytes(pic).size() << " bytes";
    }
  }
}

// The process that holds a process's record lock on the file open as `fd`,
// or 0 where none is held.
pid_t RecordLockHolder(int fd) {
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  return ::fcntl(fd, F_GETLK, &whole) == 0 && whole.l_type != F_UNLCK ? whole.l_pid : 0;
}

// `exec 9<>pic.bmp; lockf 9; exec levelshot ... pic.bmp`: the lock is let go
// only as the tool ends, its picture written, whether it replaces the
// picture or writes it in place.
TEST(ToolFlock, AProcessLockThatCameWithTheExecLastsAsLongAsTheTool) {
  TempFolder scratch;
  const std::vector<std::string> args = {"Level1", "0", "0", "pic.bmp", "30"};
  std::vector<std::string> wantedArgs = args;
  wantedArgs[3] = "wanted.bmp";
  const ToolRun wanted = RunTool("levelshot", wantedArgs, scratch.path());
  ASSERT_EQ(wanted.exitCode, 0) << wanted.err;
  const std::string picture = FileBytes(scratch.path() / "wanted.bmp");
  const std::string program = ToolProgram("levelshot").string();
  for (const bool twoNames : {false, true}) {
    const std::string what = twoNames ? "a picture with two names" : "a picture replaced";
    const fs::path pic = scratch.path() / "pic.bmp", twin = scratch.path() / "twin.bmp";
    fs::remove(twin);
    std::ofstream(pic, std::ios::binary) << "the old picture";
    if (twoNames) fs::create_hard_link(pic, twin);
    // The test's own look at the old file, which stays on it where the new
    // picture takes its place.
    const int old = ::open(pic.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(old, 0);
    const ino_t oldInode = About(pic).st_ino;
    std::vector<std::string> words = {program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const std::string out = (scratch.path() / ".stdout").string();
    const std::string err = (scratch.path() / ".stderr").string();
    // Only calls that are safe between a fork and an exec from here on.
    const pid_t tool = ::fork();
    ASSERT_GE(tool, 0);
    if (tool == 0) {
      ::close(old);  // closed by the exec otherwise, which would let go of the lock
      struct flock whole {};
      whole.l_type = F_WRLCK;
      whole.l_whence = SEEK_SET;
      const int held = ::open(pic.c_str(), O_RDWR);
      const int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (held < 0 || ::fcntl(held, F_SETLK, &whole) != 0 || o < 0 || e < 0 || ::dup2(o, 1) < 0 ||
          ::dup2(e, 2) < 0 || ::chdir(scratch.path().c_str()) != 0)
        ::_exit(127);
      ::execv(program.c_str(), argv.data());
      ::_exit(127);
    }
    // From the lock's first sight until it is seen let go.
    bool seen = false, written = false;
    const auto deadline = std::chrono::steady_clock::now() + ChildDeadline;
    while (std::chrono::steady_clock::now() < deadline) {
      const pid_t holder = RecordLockHolder(old);
      if (holder == tool) seen = true;
      if (seen && holder != tool) {
        struct stat now {};
        written = ::stat(pic.c_str(), &now) == 0 &&
                  now.st_size == static_cast<off_t>(picture.size()) &&
                  (twoNames || now.st_ino != oldInode);
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const ToolRun run = FinishTool(tool, scratch.path(), what);
    ::close(old);

    EXPECT_TRUE(seen) << what << ": the tool was never seen holding the lock";
    EXPECT_TRUE(written) << what << ": the lock was let go before the picture was written";
    EXPECT_EQ(run.exitCode, 0) << what << ": " << run.err;
    EXPECT_TRUE(FileBytes(pic) == picture) << what << ": " << FileBytes(pic).size() << " bytes";
  }
}

}  // namespace
}  // namespace vesk::test

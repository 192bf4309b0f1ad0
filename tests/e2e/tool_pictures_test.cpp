// The tools' pictures sent where shell users send them: to standard output,
// into a named pipe whichever side opens it first, under a file-size limit,
// and under a name that holds a line break.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t kShotSize = 54 + 320 * 240 * 3;

// A tool's command line with "@" for its output, and the line it prints.
struct PictureRun {
  std::string tool;
  std::vector<std::string> args;
  std::string line;

  std::vector<std::string> To(const std::string& out) const {
    std::vector<std::string> given = args;
    for (std::string& a : given)
      if (const size_t at = a.find('@'); at != std::string::npos) a.replace(at, 1, out);
    return given;
  }
};

const std::vector<PictureRun>& PictureRuns() {
  static const std::vector<PictureRun> runs = {
      {"levelshot", {"Title", "0", "0", "@", "1"}, ": Title from (0, 0), frame 1, 320 x 240\n"},
      {"assetsheet", {"--level", "Title", "@"}, "assetsheet: wrote "},
  };
  return runs;
}

// `levelshot ... /dev/stdout > x` (or `| ...`): the picture alone, the same
// as in a file, and the tool's line on standard error; also under other
// names of standard output and of the file it is open on (`.stdout`).
TEST(ToolPictures, APictureSentToStandardOutputComesAlone) {
  TempFolder scratch;
  for (const PictureRun& run : PictureRuns()) {
    const ToolRun plain = RunTool(run.tool, run.To("plain.bmp"), scratch.path());
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    const std::string picture = FileBytes(scratch.path() / "plain.bmp");
    for (const std::string name : {"/dev/stdout", "/proc/thread-self/fd/1", ".stdout"}) {
      const ToolRun sent = RunTool(run.tool, run.To(name), scratch.path());
      EXPECT_EQ(sent.exitCode, 0) << run.tool << " " << name << "\n" << sent.err;
      EXPECT_TRUE(sent.out == picture)
          << run.tool << " " << name << ": " << sent.out.size() << " bytes, not " << picture.size();
      EXPECT_NE(sent.err.find(run.line), std::string::npos) << run.tool << " " << name << "\n"
                                                            << sent.err;
    }
  }
}

// `cat fifo > got & replay ... --shot 5:fifo`: the reader waits in its open
// before the tool starts; it gets the picture in one go (a trial that opened
// and closed the pipe would have given it an empty read first).
TEST(ToolPictures, AShotIntoANamedPipeWhoseReaderCameFirst) {
  TempFolder scratch;
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EarlyPipeReader reader(fifo);
  ASSERT_TRUE(WaitsForPipePartner(reader.Task()));

  const ToolRun run = RunTool(
      "replay", {"--frames", "10", "--shot", "5:fifo", "--shot", "5:plain.bmp"}, scratch.path());
  const std::vector<std::string> reads = reader.Finish(run.exitCode == 0);

  EXPECT_EQ(run.exitCode, 0) << run.err;
  ASSERT_EQ(reads.size(), 1u) << "the reader opened the pipe " << reads.size() << " times";
  EXPECT_EQ(reads.front().size(), kShotSize);
  EXPECT_TRUE(reads.front() == FileBytes(scratch.path() / "plain.bmp"));
}

// `replay ... --shot 5:fifo & cat fifo > got`: nothing reads the pipe when
// the tool starts; it plays, then waits at the write for the reader that
// comes later.
TEST(ToolPictures, AShotIntoANamedPipeWhoseReaderCameLater) {
  TempFolder scratch;
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::vector<std::string> args = {"--frames", "10",     "--shot",
                                         "5:fifo",   "--shot", "5:plain.bmp"};
  const pid_t tool = StartTool("replay", args, scratch.path());
  ASSERT_GT(tool, 0);
  const bool waited = WaitsForPipePartner("/proc/" + std::to_string(tool));
  // Read in any case, so that a tool held in its open is let go; a tool that
  // hangs holding the pipe open is ended below.
  const int fd = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC | (waited ? 0 : O_NONBLOCK));
  ASSERT_GE(fd, 0);
  const std::string got =
      waited ? ReadToEndBy(fd, std::chrono::steady_clock::now() + ChildDeadline).value_or("")
             : std::string();
  ::close(fd);
  std::vector<std::string> words = {ToolProgram("replay").string()};
  words.insert(words.end(), args.begin(), args.end());
  const ToolRun run = FinishTool(tool, scratch.path(), CommandLine(words));

  EXPECT_TRUE(waited) << "the tool did not wait at the pipe: " << run.err;
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(got.size(), kShotSize);
  EXPECT_TRUE(got == FileBytes(scratch.path() / "plain.bmp"));
}

// Under `ulimit -f 100` (a picture is 225 KB), with SIGXFSZ's default action:
// a message and exit code 1, and no file left, neither a new one nor a
// temporary one; an old picture stays as it was, and so does the tool's
// standard output sent to a file (`/dev/stdout > log`): emptied by `>`, it
// is cut back to nothing.
TEST(ToolPictures, AFileSizeLimitIsSaid) {
  for (const PictureRun& run : PictureRuns()) {
    TempFolder scratch;
    std::ofstream(scratch.path() / "old.bmp") << "the old picture";
    for (const std::string name : {"new.bmp", "old.bmp", "/dev/stdout"}) {
      const ToolRun limited = RunTool(run.tool, run.To(name), scratch.path(), "ulimit -f 100 &&");
      EXPECT_EQ(limited.exitCode, 1) << run.tool << " " << name << "\n" << limited.err;
      EXPECT_NE(limited.err.find(run.tool + ": cannot write \"" + name + "\": File too large\n"),
                std::string::npos)
          << run.tool << " " << name << "\n"
          << limited.err;
      EXPECT_EQ(limited.out.size(), 0u) << run.tool << " " << name;
    }
    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"old.bmp"}) << run.tool;
    EXPECT_EQ(FileBytes(scratch.path() / "old.bmp"), "the old picture") << run.tool;
  }
}

// A name with a line break and an escape can forge no line of its own: it is
// quoted as every message quotes a name from outside, in the message of a
// name that cannot be written and in the line of one that was, and that
// message is the tool's only line.
TEST(ToolPictures, ANameThatCouldForgeALineIsQuoted) {
  TempFolder scratch;
  const std::string name = "shot\nreplay: all written\x1b[2J.bmp";
  const std::string quoted = "\"shot\\x0areplay: all written\\x1b[2J.bmp\"";
  std::vector<PictureRun> runs = PictureRuns();
  runs.push_back({"replay", {"--frames", "10", "--shot", "5:@"}, ""});
  for (const PictureRun& run : runs) {
    const ToolRun refused = RunTool(run.tool, run.To("gone/" + name), scratch.path());
    EXPECT_EQ(refused.exitCode, 1) << run.tool;
    EXPECT_EQ(refused.err, run.tool + ": cannot write \"gone/" + quoted.substr(1) +
                               ": No such file or directory\n");
    if (run.line.empty()) continue;  // replay says nothing of a shot written
    const ToolRun written = RunTool(run.tool, run.To(name), scratch.path());
    EXPECT_EQ(written.exitCode, 0) << run.tool << "\n" << written.err;
    EXPECT_EQ(written.out.rfind(run.tool + ": wrote " + quoted, 0), 0u) << written.out;
    EXPECT_EQ(std::count(written.out.begin(), written.out.end(), '\n'), 1) << written.out;
    fs::remove(scratch.path() / name);
  }
}

}  // namespace
}  // namespace vesk::test

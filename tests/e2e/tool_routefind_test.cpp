// routefind as a script author meets it: a stream (standard output, a named
// pipe) gets the script once, whole, at the end (a file may be rewritten as the search goes); a try
// that cannot run ends the search with one line and exit code 1, never a search that goes on
// scoring tries that did not play; without --start the game's first menu entry is started; "not
// reached" has an exit code of its own.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"
#include "tests/tools/PipeWaiting.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

constexpr int kNotReached = 3;

// How many times `text` holds `part`.
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The game started late, so that the search's first moves already pass
// frame 240, where the route so far is written to a file. Standard output and
// a named pipe that a reader waits on (`cat fifo > got &`), which would see
// its end after a first script and leave the next write waiting for a reader
// for ever.
TEST(Routefind, AStreamGetsTheScriptOnceWholeAtTheEnd) {
  for (const std::string out : {"/dev/stdout", "fifo"}) {
    TempFolder scratch;
    std::ofstream(scratch.path() / "late.keys") << "229 down Enter\n230 up Enter\n";
    const fs::path fifo = scratch.path() / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EarlyPipeReader reader(fifo);
    const ToolRun streamed =
        RunTool("routefind", {"--start", "late.keys", "--frames", "260", out}, scratch.path());
    // A reader still waiting (nothing was written) is let go.
    const std::vector<std::string> reads = reader.Finish(false);
    const std::string script = out == "fifo" ? reads.front() : streamed.out;
    EXPECT_EQ(streamed.exitCode, kNotReached) << out << "\n" << streamed.err;
    EXPECT_EQ(Count(script, "# found by routefind"), 1u) << out << "\n" << script;
    EXPECT_EQ(reads.size(), 1u) << out << ": the pipe was opened " << reads.size() << " times";
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo))) << out;
    // Its progress lines too carry its name.
    EXPECT_NE(streamed.err.find("routefind: frame 2"), std::string::npos) << streamed.err;
    std::istringstream lines(streamed.err);
    for (std::string line; std::getline(lines, line);)
      EXPECT_EQ(line.rfind("routefind: ", 0), 0u) << line;
    // replay takes it.
    std::ofstream(scratch.path() / "s.keys") << script;
    const ToolRun replayed = RunTool("replay", {"--frames", "300", "s.keys"}, scratch.path());
    EXPECT_EQ(replayed.exitCode, 0) << out << "\n" << replayed.err;
  }
}

// Without --start the search starts the title's first entry, as a player
// pressing Enter; its script says so. Every line the tool prints carries
// its name.
TEST(Routefind, WithoutAStartItStartsTheFirstMenuEntry) {
  TempFolder scratch;
  const ToolRun run = RunTool("routefind", {"--frames", "40", "r.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, kNotReached) << run.err;
  EXPECT_NE(FileBytes(scratch.path() / "r.keys").find("\n30 down Enter\n31 up Enter\n32 "),
            std::string::npos);
  EXPECT_NE(run.err.find("routefind: the goal was not reached in 40 frames\n"), std::string::npos)
      << run.err;
  std::istringstream lines(run.err);
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("routefind: ", 0), 0u) << line;
}

// Keys that never leave the title are said to be so.
TEST(Routefind, KeysThatNeverLeaveTheTitleAreSaid) {
  TempFolder scratch;
  std::ofstream(scratch.path() / "stay.keys") << "# nothing pressed\n";
  const ToolRun run =
      RunTool("routefind", {"--start", "stay.keys", "--frames", "100", "r.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, kNotReached) << run.err;
  EXPECT_NE(run.err.find("routefind: the game never left the title: the keys of --start"),
            std::string::npos)
      << run.err;
  // Without --start, too few frames to reach the first entry's Enter: no
  // word of keys the user never gave.
  const ToolRun early = RunTool("routefind", {"--frames", "10", "e.keys"}, scratch.path());
  EXPECT_EQ(early.exitCode, kNotReached) << early.err;
  EXPECT_NE(early.err.find("routefind: the game never left the title in 10 frames\n"),
            std::string::npos)
      << early.err;
}

// Too few descriptors for a try's pipe: one line, exit code 1, and no
// process ended by a signal.
TEST(Routefind, ATryThatCannotRunEndsTheSearchWithItsReason) {
  TempFolder scratch;
  const ToolRun run =
      RunTool("routefind", {"--frames", "100", "r.keys"}, scratch.path(), "prlimit --nofile=12 --");
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("routefind: the search stopped at frame "), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(": a try cannot run: no pipe for it: Too many open files\n"),
            std::string::npos)
      << run.err;
  EXPECT_EQ(Count(run.err, "\n"), 1u) << run.err;
}

}  // namespace
}  // namespace vesk::test

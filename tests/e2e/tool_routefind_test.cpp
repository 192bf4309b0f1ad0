// routefind as a script author meets it: a stream (standard output, a named
// pipe) gets the script once, whole, at the end (a file may be rewritten as
// the search goes); a try that cannot run ends the search with one line and
// exit code 1, never a search that goes on scoring tries that did not play;
// without --start the game's first menu entry is started; "not reached" has
// an exit code of its own; the frames it says it played are those it played,
// and its progress lines say the score whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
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
// its name. Its one move is tried by as many tries at once as it may run on
// cores, and each of those decides once more: each try's end gives back the
// turn to play it had, so none is missing at the end (routefind would say
// so), and the next move's tries would play as many at once again.
TEST(Routefind, WithoutAStartItStartsTheFirstMenuEntry) {
  TempFolder scratch;
  const ToolRun run = RunTool("routefind", {"--frames", "40", "r.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, kNotReached) << run.err;
  EXPECT_EQ(run.err.find("not given back"), std::string::npos)
      << "every try gives back its turn to play when it ends\n"
      << run.err;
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

// The frames it says it played are those --frames let it play, frames 0 to
// N - 1: none at all at --frames 0, where not even the title is drawn.
TEST(Routefind, ItSaysTheFramesItPlayedWithinTheLimit) {
  TempFolder scratch;
  struct Limit {
    const char* frames;
    const char* notReached;
  };
  for (const Limit l : {Limit{"0", "the game never left the title in 0 frames"},
                        Limit{"10", "the game never left the title in 10 frames"},
                        Limit{"40", "the goal was not reached in 40 frames"}}) {
    const ToolRun run = RunTool("routefind", {"--frames", l.frames, "r.keys"}, scratch.path());
    EXPECT_EQ(run.exitCode, kNotReached) << l.frames << "\n" << run.err;
    const std::string end =
        "routefind: levels done: 0, lives lost: 0, frames: " + std::string(l.frames) +
        "\nroutefind: " + l.notReached + "\n";
    EXPECT_TRUE(run.err.ends_with(end)) << run.err;
  }
}

// Beside the million that walking off at a level's end adds, the score keeps
// the character's X position, every digit of it. The search starts on the
// recorded "Beginner" route a little before its first level's walk-off, its
// one move chosen at frame 2175, where a progress line is said (a move is
// chosen the frame after the last key of --start: the key that ends it
// changes nothing).
TEST(Routefind, AProgressLineSaysTheWholeScore) {
  TempFolder scratch;
  const char* source = std::getenv("VESK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "VESK_SOURCE_DIR names the source tree";
  std::ifstream route(fs::path(source) / "tests/game/playthroughs/beginner.keys");
  std::ofstream start(scratch.path() / "start.keys");
  for (std::string line; std::getline(route, line);)
    if (line.empty() || line.starts_with("#") || std::stoll(line) < 2174) start << line << "\n";
  start << "2174 up Space\n";
  start.close();
  const ToolRun run =
      RunTool("routefind", {"--start", "start.keys", "--frames", "2176", "r.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, kNotReached) << run.err;
  std::smatch said;
  ASSERT_TRUE(
      std::regex_search(run.err, said, std::regex("routefind: frame 2175 level 2 score (\\d+)\n")))
      << run.err;
  const long long score = std::stoll(said[1]);
  EXPECT_GT(score, 1000000) << "walking off at the level's end, at an X position\n" << run.err;
  EXPECT_LT(score, 2000000) << run.err;
  EXPECT_NE(run.err.find(", frames: 2176\n"), std::string::npos) << run.err;
}

// The first core this process may run on.
int FirstCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  for (int core = 0; core < CPU_SETSIZE; ++core)
    if (CPU_ISSET(core, &allowed)) return core;
  return 0;
}

// The limit on descriptor numbers under which routefind's game starts, run
// from this process, and `spare` numbers are left for the search's pipes:
// standard input, output and error and those this process leaves open to the
// programs it starts (not closed on exec) are taken, whatever their numbers;
// the game takes four of its own at the lowest numbers left (the pipe of the
// search's turns and the two font files of the title's texts), and the
// search's pipes the lowest after those.
int DescriptorLimitLeaving(int spare) {
  std::set<int> inherited;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
    const int fd = std::stoi(entry.path().filename().string());
    const int flags = fcntl(fd, F_GETFD);
    if (flags >= 0 && (flags & FD_CLOEXEC) == 0) inherited.insert(fd);
  }
  int wanted = 4 + spare, fd = 3;
  for (;; ++fd)
    if (inherited.count(fd) == 0 && --wanted == 0) return fd + 1;
}

// Too few descriptors for a try's pipe, in the search's first process or in
// a try (which has one more open: its report to the one that started it):
// one line, exit code 1, nothing written, and no process ended by a signal.
// On one core one try plays at a time, so the descriptors a search needs do
// not depend on the machine: the search's first process holds the fewest
// with which the game starts, and its first try, its report besides. With
// none or one to spare the first process has no pipe for its first try; with
// two it has, and that try has none for its own; with three the search plays
// on, which shows that the limits below were the pipes' alone. The searches
// short of a pipe have frames for more moves, but stop at their first; the
// one that plays on ends after its first move, which every try of it and
// each of theirs plays.
TEST(Routefind, ATryThatCannotRunEndsTheSearchWithItsReason) {
  TempFolder scratch;
  const std::string oneCore = "taskset -c " + std::to_string(FirstCore()) + " ";
  // In a build with UndefinedBehaviorSanitizer, its check of an object's
  // dynamic type reads the object through a pipe of its own, which the limit
  // leaves it none of: it would report every object it checks as one of no
  // type. That check is left out of these runs alone.
  std::ofstream(scratch.path() / "descriptors.supp") << "vptr:*\n";
  const std::string sanitizer =
      "UBSAN_OPTIONS=\"${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}suppressions=descriptors.supp\" ";
  // The search's first move is tried at frame 33, its second at 57.
  const auto search = [&](int limit, const std::string& frames) {
    fs::remove(scratch.path() / "r.keys");
    const std::string before =
        sanitizer + oneCore + "prlimit --nofile=" + std::to_string(limit) + " --";
    return RunTool("routefind", {"--frames", frames, "r.keys"}, scratch.path(), before);
  };
  struct Short {
    const char* what;
    int spare;  // descriptor numbers left for the search
  };
  for (const Short s :
       {Short{"no pipe for the first try", 0}, Short{"one end of a pipe for the first try", 1},
        Short{"the first try's pipe, but none for its own try", 2}}) {
    const ToolRun run = search(DescriptorLimitLeaving(s.spare), "100");
    EXPECT_EQ(run.exitCode, 1) << s.what << "\n" << run.err;
    EXPECT_EQ(run.err.rfind("routefind: the search stopped at frame 33: ", 0), 0u) << s.what << "\n"
                                                                                   << run.err;
    EXPECT_NE(run.err.find(": a try cannot run: no pipe for it: Too many open files\n"),
              std::string::npos)
        << s.what << "\n"
        << run.err;
    EXPECT_EQ(Count(run.err, "\n"), 1u) << s.what << "\n" << run.err;
    EXPECT_FALSE(fs::exists(scratch.path() / "r.keys")) << s.what;
  }
  const ToolRun through = search(DescriptorLimitLeaving(3), "50");
  EXPECT_EQ(through.exitCode, kNotReached) << through.err;
  EXPECT_NE(through.err.find("routefind: the goal was not reached in 50 frames\n"),
            std::string::npos)
      << through.err;
  EXPECT_TRUE(fs::exists(scratch.path() / "r.keys"));
}

}  // namespace
}  // namespace vesk::test

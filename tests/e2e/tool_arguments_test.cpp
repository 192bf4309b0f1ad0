// The developer tools as a user meets them from a shell: a wrong command line
// gets a message and exit code 2, an output that cannot be written gets a
// message and exit code 1 before any work is done, a standard output that
// cannot take what the tool prints (/dev/full, a closed one) gets one line
// with the reason and exit code 1, every name or argument in a message is
// quoted, and nothing claims to have written what it did not.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/driver/QuoteForMessage.h"
#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

struct Case {
  std::vector<std::string> args;
  int exitCode;
  std::string says;
  // Where standard output goes: ">" to a file, or a redirection as written,
  // after which the tool's one line on standard error is `says`.
  std::string redirect = ">";
};

// Standard output sent where no write succeeds.
const std::string kFull = ">/dev/full", kClosed = ">&-";
const std::string kNoSpace = "write error: No space left on device",
                  kBadDescriptor = "write error: Bad file descriptor";

void Expect(const std::string& tool, const std::vector<Case>& cases, const fs::path& folder) {
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " [" + a + "]";
    line += " " + c.redirect;
    const ToolRun run = RunTool(tool, c.args, folder, "", c.redirect);
    EXPECT_EQ(run.exitCode, c.exitCode) << tool << line << "\n" << run.err;
    EXPECT_NE(run.err.find(tool + ": " + c.says), std::string::npos) << tool << line << "\n"
                                                                     << run.err;
    EXPECT_EQ(run.out.find("wrote"), std::string::npos) << tool << line << "\n" << run.out;
    if (c.redirect != ">") {
      EXPECT_EQ(run.err, tool + ": " + c.says + "\n") << tool << line;
    }
  }
}

TEST(ToolArguments, AssetsheetSaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  const std::string missingFolder =
      (scratch.path() / "no" / "such" / "folder" / "sheet.bmp").string();
  Expect("assetsheet",
         {
             {{"--level"}, 2, "--level needs a level name and an output file"},
             {{"--level", "Level1"}, 2, "--level needs a level name and an output file"},
             {{"--level", "Level9", "l.bmp"}, 2, "unknown level \"Level9\""},
             {{"--level", "Lvl\nassetsheet: forged", "l.bmp"},
              2,
              "unknown level \"Lvl\\x0aassetsheet: forged\""},
             {{"--level", "Level1", "l.bmp", "more"},
              2,
              "unexpected argument \"more\" after the output file"},
             {{"a.bmp", "b.bmp"}, 2, "unexpected argument \"b.bmp\" after the output file"},
             {{"a.bmp", "b\x1b[2J"}, 2, "unexpected argument \"b\\x1b[2J\" after the output file"},
             {{"--size", "2"}, 2, "unknown option \"--size\""},
             {{"--size\n"}, 2, "unknown option \"--size\\x0a\""},
             {{""}, 2, "the output file name is empty"},
             {{missingFolder},
              1,
              "cannot write " + QuoteForMessage(missingFolder) + ": No such file or directory"},
             {{"--level", "Level1", missingFolder},
              1,
              "cannot write " + QuoteForMessage(missingFolder)},
             {{scratch.path().string()},
              1,
              "cannot write " + QuoteForMessage(scratch.path().string()) + ": Is a directory"},
             // The picture goes to /dev/null, the line saying so nowhere.
             {{"--level", "Title", "/dev/null"}, 1, kNoSpace, kFull},
             {{"--level", "Title", "/dev/null"}, 1, kBadDescriptor, kClosed},
         },
         scratch.path());
  // Nothing was left behind by the refused runs.
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(ToolArguments, AssetsheetWritesAndSaysSo) {
  TempFolder scratch;
  const ToolRun run = RunTool("assetsheet", {"--level", "Title", "title.bmp"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "assetsheet: wrote \"title.bmp\"\n");
  EXPECT_GT(fs::file_size(scratch.path() / "title.bmp"), 1000u);
}

TEST(ToolArguments, LevelshotSaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  Expect(
      "levelshot",
      {
          {{}, 2, "expected 4 or 5 arguments, got 0"},
          {{"Level1", "0", "0"}, 2, "expected 4 or 5 arguments, got 3"},
          {{"Level1", "0", "0", "a.bmp", "3", "x"}, 2, "expected 4 or 5 arguments, got 6"},
          {{"Level9", "0", "0", "a.bmp"}, 2, "unknown level \"Level9\""},
          {{"Lvl\nlevelshot: forged", "0", "0", "a.bmp"},
           2,
           "unknown level \"Lvl\\x0alevelshot: forged\""},
          {{"Level1", "x", "0", "a.bmp"}, 2, "X needs a whole number, not \"x\""},
          {{"Level1", "0", "1\n2", "a.bmp"}, 2, "Y needs a whole number, not \"1\\x0a2\""},
          {{"Level1", "0", "99999999999", "a.bmp"},
           2,
           "Y \"99999999999\" is too large (at most 2147483647)"},
          {{"Level1", "-0", "0", "a.bmp"}, 2, "X needs a whole number, not \"-0\""},
          {{"Level1", "+5", "0", "a.bmp"}, 2, "X needs a whole number, not \"+5\""},
          {{"--size", "Level1", "0", "0", "a.bmp"}, 2, "unknown option \"--size\""},
          {{"--", "Level1", "0", "0", "a.bmp", "3", "--"}, 2, "expected 4 or 5 arguments, got 6"},
          {{"Level1", "0", "0", ""}, 2, "the output file name is empty"},
          {{"Level1", "0", "0", "a.bmp", "0"},
           2,
           "FRAMES needs a whole number of 1 or more, not \"0\""},
          {{"Level1", "0", "0", "a.bmp", "-3"},
           2,
           "FRAMES needs a whole number of 1 or more, not \"-3\""},
          {{"Level1", "0", "0", "a.bmp", "99999999999"},
           2,
           "FRAMES \"99999999999\" is too large (at most 2147483647)"},
          {{"Level1", "0", "0", "a.bmp", "\x1b[31m"},
           2,
           "FRAMES needs a whole number of 1 or more, not \"\\x1b[31m\""},
          // The picture goes to /dev/null, the line saying so nowhere.
          {{"Title", "0", "0", "/dev/null", "1"}, 1, kNoSpace, kFull},
          {{"Title", "0", "0", "/dev/null", "1"}, 1, kBadDescriptor, kClosed},
      },
      scratch.path());
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// The output is tried before the level plays: a million frames would take
// minutes, the refusal takes a moment.
TEST(ToolArguments, LevelshotRefusesAnUnwritableOutputBeforePlaying) {
  TempFolder scratch;
  const struct {
    std::string out, why;
  } cases[] = {
      {(scratch.path() / "gone" / "shot.bmp").string(), "No such file or directory"},
      {scratch.path().string(), "Is a directory"},
      {"/dev/full", "No space left on device"},
  };
  for (const auto& c : cases) {
    const ToolRun run =
        RunTool("levelshot", {"Level1", "0", "0", c.out, "1000000"}, scratch.path());
    EXPECT_EQ(run.exitCode, 1) << c.out;
    EXPECT_EQ(run.err, "levelshot: cannot write " + QuoteForMessage(c.out) + ": " + c.why + "\n");
    EXPECT_LT(run.seconds, 10.0) << c.out;
  }
}

// It says the view position it drew from: the runtime holds the view inside
// the level (Level0 is 3180 x 544 pixels, so its view is at most at
// (2860, 304)).
TEST(ToolArguments, LevelshotWritesAndSaysSo) {
  const struct {
    std::vector<std::string> args;
    std::string from;
  } cases[] = {
      {{"Title", "0", "0"}, "Title from (0, 0)"},
      {{"Level0", "5000", "5000"}, "Level0 from (2860, 304)"},
      {{"--", "Level0", "-5", "7"}, "Level0 from (0, 7)"},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"shot.bmp", "1"});
    const ToolRun run = RunTool("levelshot", args, scratch.path());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "levelshot: wrote \"shot.bmp\": " + c.from + ", frame 1, 320 x 240\n");
    EXPECT_EQ(fs::file_size(scratch.path() / "shot.bmp"), 54u + 320u * 240u * 3u);
  }
}

TEST(ToolArguments, ReplaySaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  const std::string folder = scratch.path().string();
  Expect("replay",
         {
             {{"--seed"}, 2, "--seed needs a number from 1 to 65536\n"},
             {{"--seed", "0"}, 2, "--seed needs a number from 1 to 65536, not \"0\""},
             {{"--seed", "65537"}, 2, "--seed \"65537\" is too large (at most 65536)"},
             {{"--seed", "-0"}, 2, "--seed needs a number from 1 to 65536, not \"-0\""},
             {{"--seed", "+5"}, 2, "--seed needs a number from 1 to 65536, not \"+5\""},
             {{"--seed", "1", "--seed", "1"}, 2, "--seed is given twice"},
             {{"--frames", "5", "--frames", "5"}, 2, "--frames is given twice"},
             {{"--sounds", "--sounds"}, 2, "--sounds is given twice"},
             {{"--frames", "99999999999999999999"},
              2,
              "--frames \"99999999999999999999\" is too large (at most 9223372036854775807)"},
             {{"--seed", "-1"}, 2, "--seed needs a number from 1 to 65536, not \"-1\""},
             {{"--seed", "1e3"}, 2, "--seed needs a number from 1 to 65536, not \"1e3\""},
             {{"--seed", std::string(500, '9')},
              2,
              "--seed \"" + std::string(48, '9') + "\"...\"" + std::string(96, '9') +
                  "\" is too large (at most 65536)\n"},
             {{"--frames", "x"}, 2, "--frames needs a whole number of 0 or more, not \"x\""},
             {{"--frames"}, 2, "--frames needs a whole number of 0 or more\n"},
             {{"--", "-x.keys"}, 2, "\"-x.keys\": No such file or directory"},
             {{"--frames", "10", "--", "--frames"}, 2, "\"--frames\": No such file or directory"},
             {{"--shot", "5"}, 2, "--shot needs FRAME:OUT.bmp, not \"5\""},
             {{"--shot", "x:out.bmp"}, 2, "--shot needs FRAME:OUT.bmp, not \"x:out.bmp\""},
             {{"--bogus\x1b[2J"}, 2, "unknown option \"--bogus\\x1b[2J\""},
             {{"a.keys", "b.keys"}, 2, "a second key script \"b.keys\" (one at most)"},
             {{"--shot", "500:x.bmp", "--frames", "100"},
              2,
              "--shot \"500:x.bmp\" is never drawn: the run stops after frame 99 (--frames 100)"},
             {{"--shot", "0:x.bmp", "--frames", "0"},
              2,
              "--shot \"0:x.bmp\" is never drawn: the run draws no frame (--frames 0)"},
             {{"--shot", "100000:x.bmp"},
              2,
              "--shot \"100000:x.bmp\" is never drawn: the run stops after frame 99999"},
             {{folder}, 2, QuoteForMessage(folder) + ": Is a directory"},
             {{"missing.keys"}, 2, "\"missing.keys\": No such file or directory"},
             {{"caf\xc3\xa9.keys"}, 2, "\"caf\xc3\xa9.keys\": No such file or directory"},
             // A key script that cannot be read is refused with the reason.
             {{"/proc/self/mem"}, 2, "\"/proc/self/mem\": Input/output error"},
             {{"--frames", "40", "/dev/stdin"},
              2,
              "\"/dev/stdin\": Bad file descriptor",
              "<&- >/dev/null"},
             {{"k\nreplay: forged.keys"},
              2,
              "\"k\\x0areplay: forged.keys\": No such file or directory"},
             {{"/dev/zero"}, 2, "\"/dev/zero\": line 1: longer than 256 characters: \"\\x00\\x00"},
             {{""}, 2, "the key script's name is empty"},
             {{"--frames", "100"}, 1, kNoSpace, kFull},
             {{"--frames", "100"}, 1, kBadDescriptor, kClosed},
         },
         scratch.path());
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// routefind checks its arguments, its key script and its output before the
// search, which takes minutes for 100000 frames.
TEST(ToolArguments, RoutefindSaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  const std::string missingFolder = (scratch.path() / "gone" / "route.keys").string();
  Expect("routefind",
         {
             {{}, 2, "the output file is missing"},
             {{""}, 2, "the output file name is empty"},
             {{"--levels", "abc", "r.keys"}, 2, "--levels needs a number from 1 to 4, not \"abc\""},
             {{"--levels", "0", "r.keys"}, 2, "--levels needs a number from 1 to 4, not \"0\""},
             {{"--levels", "5", "r.keys"}, 2, "--levels \"5\" is too large (at most 4)"},
             {{"--levels", "+4", "r.keys"}, 2, "--levels needs a number from 1 to 4, not \"+4\""},
             {{"--levels", "4", "--levels", "4", "r.keys"}, 2, "--levels is given twice"},
             {{"--lose", "--lose", "r.keys"}, 2, "--lose is given twice"},
             {{"--start", "a.keys", "--start", "a.keys", "r.keys"}, 2, "--start is given twice"},
             {{"--start", "--", "r.keys"}, 2, "\"--\": No such file or directory"},
             {{"--start", "/dev/stdin", "r.keys"},
              2,
              "\"/dev/stdin\": Bad file descriptor",
              "<&- >/dev/null"},
             {{"--levels"}, 2, "--levels needs a number from 1 to 4\n"},
             {{"--frames", "1e3", "r.keys"},
              2,
              "--frames needs a whole number of 0 or more, not \"1e3\""},
             {{"--frames", "-1", "r.keys"},
              2,
              "--frames needs a whole number of 0 or more, not \"-1\""},
             {{"--seed", "0", "r.keys"}, 2, "--seed needs a number from 1 to 65536, not \"0\""},
             {{"--bogus\x1b[2J", "r.keys"}, 2, "unknown option \"--bogus\\x1b[2J\""},
             {{"a.keys", "b\nroutefind: forged"},
              2,
              "unexpected argument \"b\\x0aroutefind: forged\" after the output file"},
             {{"--start", "", "r.keys"}, 2, "--start needs a key script, not \"\""},
             {{"--start", "k\nroutefind: forged.keys", "r.keys"},
              2,
              "\"k\\x0aroutefind: forged.keys\": No such file or directory"},
             {{"--frames", "100000", missingFolder},
              1,
              "cannot write " + QuoteForMessage(missingFolder) + ": No such file or directory"},
         },
         scratch.path());
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// mapdump quotes the names it is given, and says when its map cannot be
// written.
TEST(ToolArguments, MapdumpSaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  Expect("mapdump",
         {
             {{"Lvl\nmapdump: forged", "tiles"}, 2, "unknown level \"Lvl\\x0amapdump: forged\""},
             {{"Title", "map\x1b[2J"}, 2, "unknown map \"map\\x1b[2J\""},
             {{}, 2, "expected 2 arguments, got 0\nusage: mapdump [--] LEVEL tiles|bounds"},
             {{"--", "-x", "tiles"}, 2, "unknown level \"-x\""},
             {{"--lines", "Title", "tiles"}, 2, "unknown option \"--lines\""},
             {{"Title", "tiles"}, 1, kNoSpace, kFull},
             {{"Title", "tiles"}, 1, kBadDescriptor, kClosed},
         },
         scratch.path());
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// A 100 MB line is refused after its first few hundred bytes.
TEST(ToolArguments, ReplayRefusesAHugeKeyScriptLine) {
  TempFolder scratch;
  {
    std::ofstream huge(scratch.path() / "huge.keys", std::ios::binary);
    const std::string chunk(1 << 20, '7');
    for (int i = 0; i < 100; ++i) huge << chunk;
    huge << " down Left\n";
  }
  const ToolRun run = RunTool("replay", {"huge.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err.rfind("replay: \"huge.keys\": line 1: longer than 256 characters: \"7777", 0),
            0u)
      << run.err.substr(0, 200);
  EXPECT_LT(run.err.size(), 300u);
  EXPECT_EQ(run.out, "");
}

// A shot after the game has ended is only known once played: it is said,
// with exit code 2, and the shots that were drawn stay written.
TEST(ToolArguments, ReplaySaysWhenTheGameEndsBeforeAShot) {
  TempFolder scratch;
  std::ofstream(scratch.path() / "quit.keys") << "10 down Esc\n11 up Esc\n";
  const ToolRun run = RunTool(
      "replay", {"--shot", "5:early.bmp", "--shot", "90000:late.bmp", "quit.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, 2) << run.err;
  EXPECT_NE(run.out.find(" game-end"), std::string::npos) << run.out;
  EXPECT_NE(run.err.find("replay: --shot \"90000:late.bmp\" was not drawn: the game ended first"),
            std::string::npos)
      << run.err;
  EXPECT_TRUE(fs::exists(scratch.path() / "early.bmp"));
  EXPECT_FALSE(fs::exists(scratch.path() / "late.bmp"));
}

// A write that fails halfway (here the file size limit, as a full disk
// would) leaves neither a cut-short new file nor an emptied old one; a
// file with two names, written in place, is found too small before it is
// touched.
TEST(ToolArguments, AFailedShotLeavesNoFileBehind) {
  // A file-size limit, with SIGXFSZ ignored by the shell and with its default
  // action, which would end the tool in the middle of a write.
  for (const std::string before : {"trap '' XFSZ; ulimit -f 100 &&", "ulimit -f 100 &&"}) {
    TempFolder scratch;
    std::ofstream(scratch.path() / "old.bmp") << "the old picture";
    std::ofstream(scratch.path() / "linked.bmp") << "the linked picture";
    fs::create_hard_link(scratch.path() / "linked.bmp", scratch.path() / "twin.bmp");
    const ToolRun run = RunTool(
        "replay",
        {"--frames", "10", "--shot", "5:new.bmp", "--shot", "5:old.bmp", "--shot", "5:linked.bmp"},
        scratch.path(), before);
    EXPECT_EQ(run.exitCode, 1) << before << "\n" << run.err;
    for (const std::string name : {"new.bmp", "old.bmp", "linked.bmp"}) {
      EXPECT_NE(run.err.find("replay: cannot write \"" + name + "\": File too large"),
                std::string::npos)
          << before << "\n"
          << run.err;
    }
    EXPECT_EQ(FolderNames(scratch.path()),
              (std::vector<std::string>{"linked.bmp", "old.bmp", "twin.bmp"}))
        << before;
    EXPECT_EQ(FileBytes(scratch.path() / "old.bmp"), "the old picture") << before;
    EXPECT_EQ(FileBytes(scratch.path() / "linked.bmp"), "the linked picture") << before;
    EXPECT_EQ(FileBytes(scratch.path() / "twin.bmp"), "the linked picture") << before;
  }
}

// Written to a pipe (a named one of the test's own, read as the tool writes),
// a shot goes into it, the same picture as in a file, and the pipe stays.
TEST(ToolArguments, AShotIntoAPipeGoesIntoIt) {
  TempFolder scratch;
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // The reading end first, so that neither open waits; then the test's own
  // writing end, so that the reader sees the end only once that is closed too.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  ASSERT_GE(reader, 0);
  const int keeper = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(keeper, 0);
  ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);
  std::string piped;
  std::thread drain([&] { piped = ReadToEnd(reader); });
  const ToolRun run = RunTool(
      "replay", {"--frames", "10", "--shot", "5:fifo", "--shot", "5:plain.bmp"}, scratch.path());
  ::close(keeper);
  drain.join();
  ::close(reader);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
  EXPECT_EQ(piped.size(), 54u + 320u * 240u * 3u);
  EXPECT_TRUE(piped == FileBytes(scratch.path() / "plain.bmp"));
}

// `replay --shot 50:/dev/stdout > log` and `>> log`, and the same under
// other names of the tool's standard output or of the log itself: the log
// keeps what it held, then has the lines of the frames before the shot, the
// picture, and the lines after it, as the same run without the shot prints
// them.
TEST(ToolArguments, AShotToStandardOutputKeepsTheLog) {
  TempFolder scratch;
  const std::vector<std::string> plainRun = {"--frames", "100", "--shot", "50:plain.bmp"};
  const ToolRun plain = RunTool("replay", plainRun, scratch.path());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  const std::string picture = FileBytes(scratch.path() / "plain.bmp");
  // The lines of the frames before 50, and the rest.
  const size_t split = plain.out.find("\n100 ") + 1;
  ASSERT_GT(split, 1u) << plain.out;
  for (const std::string redirect : {">", ">>"}) {
    // The log is `.stdout` in the tool's working folder.
    for (const std::string name :
         {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1", "/proc/thread-self/fd/1", ".stdout"}) {
      const std::string old = "an old line\n";
      std::ofstream(scratch.path() / ".stdout") << old;
      const ToolRun run = RunTool("replay", {"--frames", "100", "--shot", "50:" + name},
                                  scratch.path(), "", redirect);
      EXPECT_EQ(run.exitCode, 0) << redirect << " " << name << "\n" << run.err;
      const std::string expected = (redirect == ">>" ? old : "") + plain.out.substr(0, split) +
                                   picture + plain.out.substr(split);
      EXPECT_TRUE(run.out == expected)
          << redirect << " " << name << ": " << run.out.size() << " bytes, not " << expected.size();
    }
  }
}

// Each sound line says how many frames after its frame the sound plays.
TEST(ToolArguments, ReplaySoundsShowTheirDelay) {
  TempFolder scratch;
  std::ofstream(scratch.path() / "jump.keys")
      << "30 down Enter\n31 up Enter\n100 down Right\n200 down Space\n210 up Space\n";
  const ToolRun run =
      RunTool("replay", {"--sounds", "--frames", "300", "jump.keys"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const std::regex line(R"(\d+ sound id=\d+ frequency=-?\d+ volume=-?\d+ pan=-?\d+ delay=\d+)");
  std::istringstream lines(run.out);
  int sounds = 0, delayed = 0;
  for (std::string l; std::getline(lines, l);) {
    if (l.find(" sound ") == std::string::npos) continue;
    ++sounds;
    EXPECT_TRUE(std::regex_match(l, line)) << l;
    delayed += l.ends_with(" delay=0") ? 0 : 1;
  }
  EXPECT_GT(sounds, 0) << run.out;
  // The notes of a jingle are asked for together, each with its own delay.
  EXPECT_GT(delayed, 0) << run.out;
}

// --help prints the usage on standard output and exits 0, in every tool and
// the game, as the shell's own tools do, given twice too (the one option that
// may be); a standard output that cannot take it is said with exit code 1.
TEST(ToolArguments, HelpPrintsTheUsageOnStandardOutput) {
  TempFolder scratch;
  const std::vector<std::vector<std::string>> asks = {{"--help"}, {"--help", "--help"}};
  for (const std::string tool : {"assetsheet", "levelshot", "mapdump", "replay", "routefind"}) {
    for (const std::vector<std::string>& ask : asks) {
      const ToolRun run = RunTool(tool, ask, scratch.path());
      EXPECT_EQ(run.exitCode, 0) << tool << " x" << ask.size() << "\n" << run.err;
      EXPECT_EQ(run.out.rfind("usage: " + tool + " ", 0), 0u) << tool << "\n" << run.out;
      EXPECT_EQ(run.err, "") << tool;
    }
    const ToolRun full = RunTool(tool, {"--help"}, scratch.path(), "", kFull);
    EXPECT_EQ(full.exitCode, 1) << tool;
    EXPECT_EQ(full.err, tool + ": " + kNoSpace + "\n") << tool;
  }
  // The game, beside the tools' folder; it starts no game.
  for (const std::vector<std::string>& ask : asks) {
    const ToolRun game = RunTool("../veskaroo", ask, scratch.path(), "SDL_VIDEODRIVER=dummy");
    EXPECT_EQ(game.exitCode, 0) << ask.size() << "\n" << game.err;
    EXPECT_EQ(game.out, "usage: veskaroo [--seed N]   (N from 1 to 65536)\n");
    EXPECT_EQ(game.err, "");
  }
  const ToolRun gameFull = RunTool("../veskaroo", {"--help"}, scratch.path(), "", kFull);
  EXPECT_EQ(gameFull.exitCode, 1);
  EXPECT_EQ(gameFull.err, "veskaroo: " + kNoSpace + "\n");
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// A write to standard error that fails is a failure too, though the work is
// done: the tools that say on standard error what they wrote, their picture
// sent to standard output.
TEST(ToolArguments, AStandardErrorThatCannotBeWrittenIsAFailure) {
  TempFolder scratch;
  const std::vector<std::pair<std::string, std::vector<std::string>>> runs = {
      {"levelshot", {"Title", "0", "0", "/dev/stdout", "1"}},
      {"assetsheet", {"--level", "Title", "/dev/stdout"}},
  };
  for (const auto& [tool, args] : runs) {
    std::string command =
        "cd " + Quoted(scratch.path().string()) + " && " + Quoted(ToolProgram(tool).string());
    for (const std::string& a : args) command += " " + Quoted(a);
    const int fine = std::system((command + " >/dev/null 2>/dev/null").c_str());
    EXPECT_TRUE(WIFEXITED(fine) && WEXITSTATUS(fine) == 0) << tool;
    const int failed = std::system((command + " >/dev/null 2>/dev/full").c_str());
    EXPECT_TRUE(WIFEXITED(failed) && WEXITSTATUS(failed) == 1) << tool << ": " << failed;
  }
}

// The tools draw into memory and write files: they take SDL's dummy drivers
// whatever SDL's settings say, so that no window opens on the user's display
// and no sound server is asked, and a driver named for the game (x11 without
// a display, a bogus one, an empty setting) neither stops them nor is
// complained of.
TEST(ToolArguments, TheToolsRunHeadlessWhateverSdlSettingsSay) {
  constexpr int kRouteNotReached = 3;  // routefind's goal is not reached in 40 frames
  TempFolder scratch;
  const char* const settings[] = {
      "SDL_VIDEODRIVER=bogus SDL_AUDIODRIVER=bogus",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=bogus",
      "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER= SDL_AUDIODRIVER=",
  };
  const struct {
    std::string tool;
    std::vector<std::string> args;
    int exitCode;
    std::string output;  // the file it writes; empty: its standard output
  } runs[] = {
      {"levelshot", {"Title", "0", "0", "shot.bmp", "1"}, 0, "shot.bmp"},
      {"assetsheet", {"--level", "Title", "sheet.bmp"}, 0, "sheet.bmp"},
      {"mapdump", {"Title", "tiles"}, 0, ""},
      {"replay", {"--frames", "40", "--shot", "35:replay.bmp"}, 0, "replay.bmp"},
      {"routefind", {"--frames", "40", "route.keys"}, kRouteNotReached, "route.keys"},
  };
  for (const char* setting : settings) {
    for (const auto& r : runs) {
      if (!r.output.empty()) fs::remove(scratch.path() / r.output);
      const ToolRun run = RunTool(r.tool, r.args, scratch.path(), setting);
      EXPECT_EQ(run.exitCode, r.exitCode) << setting << " " << r.tool << "\n" << run.err;
      EXPECT_FALSE((r.output.empty() ? run.out : FileBytes(scratch.path() / r.output)).empty())
          << setting << " " << r.tool;
      std::istringstream lines(run.err);
      for (std::string line; std::getline(lines, line);)
        EXPECT_EQ(line.rfind(r.tool + ": ", 0), 0u) << setting << " " << r.tool << ": " << line;
      EXPECT_EQ(run.err.find("SDL_"), std::string::npos) << setting << " " << r.tool << run.err;
    }
  }
}

// The game honours SDL's settings, as SDL reads them; one that names no
// driver is said with the setting quoted: no escape sequence or forged line
// of a tool reaches the terminal.
TEST(ToolArguments, AnSdlSettingShownByTheGameIsQuoted) {
  TempFolder scratch;
  const ToolRun forged =
      RunTool("../veskaroo", {}, scratch.path(),
              "env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy "
              "SDL_VIDEODRIVER=\"$(printf '\\033[31mX\\nlevelshot: wrote \"fake\"')\"");
  EXPECT_EQ(forged.exitCode, 1);
  EXPECT_NE(
      forged.err.find("SDL_VIDEODRIVER=\"\\x1b[31mX\\x0alevelshot: wrote \\\"fake\\\"\" names "
                      "no video driver"),
      std::string::npos)
      << forged.err;
  EXPECT_EQ(forged.err.find('\x1b'), std::string::npos);
  EXPECT_EQ(forged.err.find("\nlevelshot"), std::string::npos);
}

}  // namespace
}  // namespace vesk::test

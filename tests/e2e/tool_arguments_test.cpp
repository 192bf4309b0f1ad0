// The developer tools as a user meets them from a shell: a wrong command line
// gets a message and exit code 2, an output that cannot be written gets a
// message and exit code 1 before any work is done, and nothing claims to
// have written what it did not.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exitCode = -1;
  std::string out, err;
  double seconds = 0;
};

std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Slurp(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a tool of the build with the arguments, in `folder`.
ToolRun RunTool(const std::string& tool, const std::vector<std::string>& args,
                const fs::path& folder) {
  const char* binary = std::getenv("VESK_BINARY_DIR");
  const fs::path program = fs::path(binary != nullptr ? binary : ".") / "tools" / tool;
  ToolRun run;
  if (!fs::exists(program)) {
    ADD_FAILURE() << program << " is not built";
    return run;
  }
  std::string command = "cd " + Quoted(folder.string()) + " && " + Quoted(program.string());
  for (const std::string& a : args) command += " " + Quoted(a);
  const fs::path out = folder / ".stdout", err = folder / ".stderr";
  command += " >" + Quoted(out.string()) + " 2>" + Quoted(err.string());
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = Slurp(out);
  run.err = Slurp(err);
  fs::remove(out);
  fs::remove(err);
  return run;
}

struct Case {
  std::vector<std::string> args;
  int exitCode;
  std::string says;
};

void Expect(const std::string& tool, const std::vector<Case>& cases, const fs::path& folder) {
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += " [" + a + "]";
    const ToolRun run = RunTool(tool, c.args, folder);
    EXPECT_EQ(run.exitCode, c.exitCode) << tool << line << "\n" << run.err;
    EXPECT_NE(run.err.find(tool + ": " + c.says), std::string::npos) << tool << line << "\n"
                                                                     << run.err;
    EXPECT_EQ(run.out.find("wrote"), std::string::npos) << tool << line << "\n" << run.out;
  }
}

TEST(ToolArguments, AssetsheetSaysWhatIsWrongWithItsCommandLine) {
  TempFolder scratch;
  const std::string missingFolder =
      (scratch.path() / "no" / "such" / "folder" / "sheet.bmp").string();
  Expect(
      "assetsheet",
      {
          {{"--level"}, 2, "--level needs a level name and an output file"},
          {{"--level", "Level1"}, 2, "--level needs a level name and an output file"},
          {{"--level", "Level9", "l.bmp"}, 2, "unknown level \"Level9\""},
          {{"--level", "Level1", "l.bmp", "more"},
           2,
           "unexpected argument \"more\" after the output file"},
          {{"a.bmp", "b.bmp"}, 2, "unexpected argument \"b.bmp\" after the output file"},
          {{"--size", "2"}, 2, "unknown option \"--size\""},
          {{""}, 2, "the output file name is empty"},
          {{missingFolder}, 1, "cannot write \"" + missingFolder + "\": No such file or directory"},
          {{"--level", "Level1", missingFolder}, 1, "cannot write \"" + missingFolder + "\""},
          {{scratch.path().string()},
           1,
           "cannot write \"" + scratch.path().string() + "\": Is a directory"},
      },
      scratch.path());
  // Nothing was left behind by the refused runs.
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

TEST(ToolArguments, AssetsheetWritesAndSaysSo) {
  TempFolder scratch;
  const ToolRun run = RunTool("assetsheet", {"--level", "Title", "title.bmp"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("assetsheet: wrote title.bmp"), std::string::npos) << run.out;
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
          {{"Level1", "x", "0", "a.bmp"}, 2, "the view position \"x 0\" is not two whole numbers"},
          {{"Level1", "0", "99999999999", "a.bmp"},
           2,
           "the view position \"0 99999999999\" is not two whole numbers"},
          {{"Level1", "0", "0", ""}, 2, "the output file name is empty"},
          {{"Level1", "0", "0", "a.bmp", "0"},
           2,
           "FRAMES \"0\" is not a whole number of 1 or more"},
          {{"Level1", "0", "0", "a.bmp", "-3"}, 2, "FRAMES \"-3\""},
      },
      scratch.path());
  EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// The output is tried before the level plays: a million frames would take
// minutes, the refusal takes a moment.
TEST(ToolArguments, LevelshotRefusesAnUnwritableOutputBeforePlaying) {
  TempFolder scratch;
  const std::string missingFolder = (scratch.path() / "gone" / "shot.bmp").string();
  const ToolRun run =
      RunTool("levelshot", {"Level1", "0", "0", missingFolder, "1000000"}, scratch.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(
      run.err.find("levelshot: cannot write \"" + missingFolder + "\": No such file or directory"),
      std::string::npos)
      << run.err;
  EXPECT_LT(run.seconds, 10.0);
  const ToolRun folder = RunTool(
      "levelshot", {"Level1", "0", "0", scratch.path().string(), "1000000"}, scratch.path());
  EXPECT_EQ(folder.exitCode, 1);
  EXPECT_NE(folder.err.find("Is a directory"), std::string::npos) << folder.err;
  EXPECT_LT(folder.seconds, 10.0);
}

TEST(ToolArguments, LevelshotWritesAndSaysSo) {
  TempFolder scratch;
  const ToolRun run = RunTool("levelshot", {"Title", "0", "0", "shot.bmp", "1"}, scratch.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("shot.bmp: Title from (0, 0), frame 1, 320 x 240"), std::string::npos)
      << run.out;
  EXPECT_EQ(fs::file_size(scratch.path() / "shot.bmp"), 54u + 320u * 240u * 3u);
}

}  // namespace
}  // namespace vesk::test

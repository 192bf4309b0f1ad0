// The programs' command lines: a bad option, seed or key script gets a
// message and exit status 2, never a crash or a game.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace vesk::game::test {
namespace {

// The result of one run of a program: an exit status that stays -1 unless the program exited
// normally, and everything it printed.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

// Runs a built program through the shell with SDL's dummy video and audio drivers, so no window or
// sound device is needed, and under timeout so a hung program cannot stall the suite. The status
// is -1 when VESK_BINARY_DIR is unset, when popen fails, or when the program ended by a signal, so
// a crash never passes for exit status 2.
Outcome run(const std::string& program, const std::string& args) {
  const char* bin = std::getenv("VESK_BINARY_DIR");
  Outcome r;
  if (bin == nullptr) return r;
  const std::string command = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout 60 " +
                              std::string(bin) + "/" + program + " " + args + " 2>&1";
  // The 2>&1 in the command puts stderr in the same pipe, so a usage message is found wherever the
  // program writes it.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Writes the text to a file in gtest's temporary directory and answers its path.
std::string writeFile(const std::string& name, const std::string& text) {
  const std::string path = ::testing::TempDir() + name;
  std::ofstream(path) << text;
  return path;
}

TEST(Programs, TheGameRefusesABadSeedOrOption) {
  // Each argument list is wrong in its own way: a missing, negative, zero, too large, non-numeric
  // or repeated seed, an unknown option and a stray argument.
  for (const char* args : {"--seed", "--seed -1", "--seed 0", "--seed 65537", "--seed 12x",
                           "--seed 1 --seed 2", "--fast", "extra"}) {
    const Outcome r = run("veskaroo", args);
    EXPECT_EQ(r.status, 2) << args;
    EXPECT_NE(r.output.find("usage: veskaroo [--seed N]"), std::string::npos)
        << args << ": " << r.output;
  }
}

TEST(Programs, ReplayRefusesBadArgumentsAndNamesTheBadLine) {
  for (const char* args :
       {"--seed 70000", "--frames x", "--shot 5", "--shot x:out.bmp", "--bogus", "a b"}) {
    const Outcome r = run("tools/replay", args);
    EXPECT_EQ(r.status, 2) << args << ": " << r.output;
    EXPECT_NE(r.output.find("usage: replay"), std::string::npos) << args;
  }
  const std::string keys = writeFile("badkeys.txt", "# keys\n10 down Left\n11 sideways Left\n");
  const Outcome bad = run("tools/replay", keys);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.output.find("line 3"), std::string::npos) << bad.output;
  EXPECT_EQ(run("tools/replay", "/nonexistent/keys.txt").status, 2);
  // A shot that cannot be written fails with status 1, not 2, which keeps bad arguments apart from
  // a failure while running.
  EXPECT_EQ(run("tools/replay", "--shot 3:/nonexistent/dir/x.bmp").status, 1);
}

TEST(Programs, ReplayPlaysTheSameGameTwiceAndSavesAFrame) {
  const std::string keys =
      writeFile("keys.txt", "30 down Enter\n31 up Enter\n200 down Right\n260 up Right\n");
  const std::string shot = ::testing::TempDir() + "frame100.bmp";
  const Outcome a =
      run("tools/replay", "--seed 7 --frames 400 --sounds --shot 100:" + shot + " " + keys);
  // The second run differs only in having no --shot, so equal output shows that saving a frame
  // does not change the game and that the same seed and keys replay the same game.
  const Outcome b = run("tools/replay", "--seed 7 --frames 400 --sounds " + keys);
  EXPECT_EQ(a.status, 0) << a.output;
  EXPECT_EQ(a.output, b.output);
  EXPECT_NE(a.output.find("400 stopped"), std::string::npos) << a.output;
  std::ifstream bmp(shot, std::ios::binary | std::ios::ate);
  // The expected size is a 54-byte bitmap header plus three bytes for each pixel of a 320 x 240
  // frame; each 960-byte row is a multiple of four, so rows need no padding.
  EXPECT_EQ(static_cast<long>(bmp.tellg()), 54 + 320 * 240 * 3);
}

}  // namespace
}  // namespace vesk::game::test

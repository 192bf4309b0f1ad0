// The benchmarks read their command lines as the tools do: a wrong argument
// (not a whole number, out of its range, unknown, one too many) is said on
// one quoted line followed by the usage, with exit code 2 and no work done;
// "--help" prints the usage on standard output and exits 0. The benchmarks
// are built only where VESK_BENCH is on (not in the sanitizer builds) and
// Google Benchmark is found: a build without them skips these tests, and a
// build with them fails them where one is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace bench_arguments {

// The benchmark's program, as RunTool names it (beside the tools' folder).
std::string Bench(const std::string& name) { return "../bench/" + name; }

class BenchArguments : public ::testing::Test {
 protected:
  void SetUp() override {
    if constexpr (!VESK_BENCHMARKS_BUILT) GTEST_SKIP() << "this build has no benchmarks";
  }
};

TEST_F(BenchArguments, AWrongArgumentIsSaidOnOneLineWithExitCode2) {
  const struct {
    std::string bench;
    std::vector<std::string> args;
    std::string says;
  } cases[] = {
      {"soak", {"x"}, "FRAMES needs a whole number of 1 or more, not \"x\""},
      {"soak", {"-5"}, "FRAMES needs a whole number of 1 or more, not \"-5\""},
      {"soak", {"1e6"}, "FRAMES needs a whole number of 1 or more, not \"1e6\""},
      {"soak", {"0"}, "FRAMES needs a whole number of 1 or more, not \"0\""},
      {"soak", {"10", "65537"}, "SEED \"65537\" is too large (at most 65536)"},
      {"soak", {"10", "1", "2"}, "unexpected argument \"2\""},
      {"soak", {"--frames", "10"}, "unknown option \"--frames\""},
      {"startup", {"x"}, "RUNS needs a number from 1 to 2147483647, not \"x\""},
      {"startup", {"3", "1.5"}, "SECONDS needs a whole number of 0 or more, not \"1.5\""},
      {"pacing", {"x"}, "SECONDS needs a number from 1 to 35791394, not \"x\""},
      {"pacing", {"1", "-4"}, "WORK_MS needs a whole number of 0 or more, not \"-4\""},
      {"present", {"5"}, "PRESENTS needs a number from 20 to 2147483647, not \"5\""},
      {"level_frames", {"--unpaced", "--unpaced"}, "--unpaced is given twice"},
      {"level_frames", {"--fast"}, "unknown option \"--fast\""},
      {"level_frames", {""}, "the key script's name is empty"},
      {"level_frames", {"no.keys"}, "\"no.keys\": No such file or directory"},
      {"level_frames", {"a\nb.keys"}, "\"a\\x0ab.keys\": No such file or directory"},
  };
  TempFolder scratch;
  for (const auto& c : cases) {
    std::string line = c.bench;
    for (const std::string& a : c.args) line += " [" + a + "]";
    const ToolRun run = RunTool(Bench(c.bench), c.args, scratch.path());
    EXPECT_EQ(run.exitCode, 2) << line << "\n" << run.err;
    EXPECT_EQ(run.err.rfind(c.bench + ": " + c.says + "\n", 0), 0u) << line << "\n" << run.err;
    EXPECT_EQ(run.out, "") << line;
  }
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
}

TEST_F(BenchArguments, HelpPrintsTheUsageOnStandardOutput) {
  TempFolder scratch;
  for (const std::string bench : {"soak", "startup", "pacing", "present", "level_frames"}) {
    const ToolRun run = RunTool(Bench(bench), {"--help"}, scratch.path());
    EXPECT_EQ(run.exitCode, 0) << bench << "\n" << run.err;
    EXPECT_EQ(run.out.rfind("usage: " + bench + " ", 0), 0u) << bench << "\n" << run.out;
    EXPECT_EQ(run.err, "") << bench;
    const ToolRun full = RunTool(Bench(bench), {"--help"}, scratch.path(), "", ">/dev/full");
    EXPECT_EQ(full.exitCode, 1) << bench;
    EXPECT_EQ(full.err, bench + ": write error: No space left on device\n") << bench;
  }
}

}  // namespace bench_arguments
}  // namespace vesk::test

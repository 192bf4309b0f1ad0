// A tool's output that is one of its own input files (its key script), under
// any name, link or descriptor (its own, or another program's:
// /proc/PID/fd/N), is refused before any work, as `cp` refuses
// to copy a file onto itself: exit code 2, a message naming both, the file
// untouched. What can be read and written alike (/dev/null) is not refused,
// nor is a copy of the script.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

const std::string kScript = "30 down Enter\n31 up Enter\n";

// In a case's arguments and message: the name of a descriptor that the test
// (another program than the tool) holds open on the key script, to read it
// ({read}) or to append to it ({appends}), as `tail -f k.keys` or a shell's
// `exec 7>>k.keys` would.
const std::string kRead = "{read}", kAppends = "{appends}";

std::string Replaced(std::string text, const std::string& mark, const std::string& by) {
  for (size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), by);
  return text;
}

// What each tool says of an output that is its own key script.
std::string ShotIsScript(const std::string& shot, const std::string& script) {
  return "--shot \"50:" + shot + "\" is the key script \"" + script + "\" (the same file)\n";
}
std::string OutputIsStart(const std::string& output, const std::string& start) {
  return "the output file \"" + output + "\" is the --start script \"" + start +
         "\" (the same file)\n";
}

TEST(ToolOwnInput, AnOutputThatIsTheToolsOwnKeyScriptIsRefused) {
  const struct {
    std::string tool;
    std::vector<std::string> args;
    int exitCode;
    std::string says;  // what standard error begins with, "" for nothing
    std::string redirect = ">";
  } cases[] = {
      {"replay",
       {"--frames", "100", "--shot", "50:k.keys", "k.keys"},
       2,
       ShotIsScript("k.keys", "k.keys")},
      {"replay",
       {"--frames", "100", "--shot", "50:twin.keys", "k.keys"},
       2,
       ShotIsScript("twin.keys", "k.keys")},
      {"replay",
       {"--frames", "100", "--shot", "50:link.keys", "k.keys"},
       2,
       ShotIsScript("link.keys", "k.keys")},
      {"replay",
       {"--frames", "100", "--shot", "50:./k.keys", "k.keys"},
       2,
       ShotIsScript("./k.keys", "k.keys")},
      {"replay",
       {"--frames", "100", "--shot", "10:a.bmp", "--shot", "50:twin.keys", "link.keys"},
       2,
       ShotIsScript("twin.keys", "link.keys")},
      {"replay",
       {"--frames", "100", "--shot", "50:k.keys", "/dev/stdin"},
       2,
       ShotIsScript("k.keys", "/dev/stdin"),
       "<k.keys >out"},
      {"replay",
       {"--frames", "100", "--shot", "50:/dev/stdout", "k.keys"},
       2,
       ShotIsScript("/dev/stdout", "k.keys"),
       ">>k.keys"},
      {"routefind",
       {"--start", "k.keys", "--frames", "10", "k.keys"},
       2,
       OutputIsStart("k.keys", "k.keys")},
      {"routefind",
       {"--start", "k.keys", "--frames", "10", "twin.keys"},
       2,
       OutputIsStart("twin.keys", "k.keys")},
      {"routefind",
       {"--start", "link.keys", "--frames", "10", "k.keys"},
       2,
       OutputIsStart("k.keys", "link.keys")},
      {"routefind",
       {"--start", "k.keys", "--frames", "10", "/dev/stdout"},
       2,
       OutputIsStart("/dev/stdout", "k.keys"),
       ">>k.keys"},
      {"replay",
       {"--frames", "100", "--shot", "50:" + kRead, "k.keys"},
       2,
       ShotIsScript(kRead, "k.keys")},
      {"replay",
       {"--frames", "100", "--shot", "50:" + kAppends, "k.keys"},
       2,
       ShotIsScript(kAppends, "k.keys")},
      {"routefind",
       {"--start", "k.keys", "--frames", "10", kRead},
       2,
       OutputIsStart(kRead, "k.keys")},
      // Not the same file, or not a file that would be written over.
      {"replay", {"--frames", "60", "--shot", "50:copy.keys", "k.keys"}, 0, ""},
      {"replay", {"--frames", "60", "--shot", "50:/dev/null", "/dev/null"}, 0, ""},
      {"routefind", {"--start", "/dev/null", "--frames", "10", "/dev/null"}, 3, "levels done: 0"},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path script = scratch.path() / "k.keys";
    std::ofstream(script) << kScript;
    fs::create_hard_link(script, scratch.path() / "twin.keys");
    fs::create_symlink("k.keys", scratch.path() / "link.keys");
    std::ofstream(scratch.path() / "copy.keys") << kScript;
    const ino_t file = fs::exists(script) ? About(script).st_ino : 0;
    const int reading = ::open(script.c_str(), O_RDONLY | O_CLOEXEC);
    const int appending = ::open(script.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_TRUE(reading >= 0 && appending >= 0);
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/";
    const auto named = [&](const std::string& text) {
      return Replaced(Replaced(text, kRead, own + std::to_string(reading)), kAppends,
                      own + std::to_string(appending));
    };
    std::vector<std::string> args;
    std::string line = c.tool;
    for (const std::string& a : c.args) {
      args.push_back(named(a));
      line += " " + args.back();
    }
    line += " " + c.redirect;

    const ToolRun run = RunTool(c.tool, args, scratch.path(), "", c.redirect);
    ::close(reading);
    ::close(appending);

    EXPECT_EQ(run.exitCode, c.exitCode) << line << "\n" << run.err;
    if (!c.says.empty()) {
      EXPECT_EQ(run.err.rfind(c.tool + ": " + named(c.says), 0), 0u) << line << "\n" << run.err;
    }
    EXPECT_EQ(FileBytes(script), kScript) << line;
    EXPECT_EQ(About(script).st_ino, file) << line;
    if (c.exitCode == 2) {
      // Refused before any work: nothing played, nothing written.
      EXPECT_EQ(run.out, "") << line;
      std::vector<std::string> names = FolderNames(scratch.path());
      std::erase(names, "out");
      EXPECT_EQ(names, (std::vector<std::string>{"copy.keys", "k.keys", "link.keys", "twin.keys"}))
          << line;
    }
  }
}

}  // namespace
}  // namespace vesk::test

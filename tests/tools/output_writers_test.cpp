// Two programs writing one file at the same time: the second waits for the
// first to end its write, whatever name each gives the file, and the file
// ends as one whole picture, the second's.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/HeldWrite.h"
#include "tests/tools/OutputFixture.h"
#include "tests/tools/PipeWaiting.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::WriteWhole;

// Whether `pid` waits for a lock now, as /proc/locks shows its waiters
// ("->"); nothing once it has ended.
std::optional<bool> WaitingForALock(pid_t pid) {
  if (!TaskRunning("/proc/" + std::to_string(pid))) return std::nullopt;
  std::ifstream locks("/proc/locks");
  for (std::string line; std::getline(locks, line);) {
    std::istringstream words(line);
    std::string number, arrow, kind, advisory, access, holder;
    words >> number >> arrow >> kind >> advisory >> access >> holder;
    if (arrow == "->" && holder == std::to_string(pid)) return true;
  }
  return false;
}

TEST(ToolOutputWriters, ASecondWriterWaitsForTheFirst) {
  const std::string first(60000, 'f'), second(30000, 's'), old = "the old picture";
  const struct {
    std::string what;
    bool twoNames;  // written in place; else replaced
    HeldWrite::At at;
  } cases[] = {
      {"a file with two names, one by each", true, HeldWrite::At::FirstWrite},
      {"a file with two names, the picture given as shared blocks", true,
       HeldWrite::At::SharedBlocks},
      {"a file that is replaced", false, HeldWrite::At::FirstWrite},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path file = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
    std::ofstream(file, std::ios::binary) << old;
    if (c.twoNames) fs::create_hard_link(file, twin);
    const fs::path secondName = c.twoNames ? twin : file;
    HeldWrite held;
    const pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) ::_exit(WriteWhole(file, first, held.Calls(c.at)).empty() ? 0 : 2);
    const bool stopped = held.Stopped();
    EXPECT_TRUE(stopped) << c.what;
    const pid_t later = ::fork();
    ASSERT_GE(later, 0);
    if (later == 0) ::_exit(WriteWhole(secondName, second).empty() ? 0 : 2);

    EXPECT_TRUE(WaitsUntil([&] { return WaitingForALock(later); }))
        << c.what << ": the second writer did not wait";
    if (stopped) held.LetGo();
    int firstEnd = 0, secondEnd = 0;
    ASSERT_EQ(::waitpid(writer, &firstEnd, 0), writer);
    ASSERT_EQ(::waitpid(later, &secondEnd, 0), later);

    EXPECT_TRUE(WIFEXITED(firstEnd) && WEXITSTATUS(firstEnd) == 0) << c.what << ": " << firstEnd;
    EXPECT_TRUE(WIFEXITED(secondEnd) && WEXITSTATUS(secondEnd) == 0) << c.what << ": " << secondEnd;
    for (const fs::path& name : c.twoNames ? std::vector{file, twin} : std::vector{file}) {
      const std::string now = FileBytes(name);
      EXPECT_TRUE(now == second) << c.what << ": " << name.filename() << " holds " << now.size()
                                 << " bytes, " << std::count(now.begin(), now.end(), 's')
                                 << " of the second picture's";
    }
    EXPECT_EQ(FolderNames(scratch.path()).size(), c.twoNames ? 2u : 1u) << c.what;
  }
}

}  // namespace
}  // namespace vesk::test

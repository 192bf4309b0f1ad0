// Under a limit on processes, as a container's limit on its processes sets
// one: a thread the game needs that the system refuses ends the game with
// status 1 and a line, never an uncaught exception's abort and core; one it
// can do without costs only what it serves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Framework.h"
#include "platform/GameFiles.h"
#include "platform/Mixer.h"
#include "platform/SdlMediaControl.h"
#include "tests/platform/Fixtures.h"
#include "tests/platform/ProcessLimit.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

// A window side that answers every request without doing anything.
class NothingShown : public WindowSide {
 public:
  CrossCallInfo serve(const CrossCallInfo&, const CrossCallInfo*) override {
    return {ReplyNone, 0, 0, 0, 0, 0, 0};
  }
};

// In the child: the framework under a limit that leaves no room for its
// logic thread. Ends with status 3 where the limit cannot be set, 0 where
// the framework returns.
void FrameworkWithoutRoomForTheLogicThread() {
  if (!LimitProcesses(1)) std::_Exit(3);
  NothingShown side;
  runFramework([&side](EventLink&) -> WindowSide& { return side; }, [](RequestLink&) {});
  std::_Exit(0);
}

TEST(ThreadLimit, ALogicThreadThatCannotStartEndsTheGameWithALine) {
  if (const std::string why = WhyProcessesCannotBeLimited(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FrameworkWithoutRoomForTheLogicThread(), testing::ExitedWithCode(1),
              "^the game's logic thread could not be started \\([^\n]+\\)\n$");
}

// The process's threads now.
rlim_t ThreadsNow() {
  rlim_t threads = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++threads;
  return threads;
}

// In the child: music opened under a limit that leaves room for the sound
// output's two threads alone: the one that opens it and the device's own.
// Ends with status 0 where it opens, 3 where the
// limit cannot be set, 4 where the music does not open.
void MusicWithRoomForTheSoundThreadsAlone(const std::string& folder) {
  // A runtime that starts a thread of its own with the process's first
  // (ThreadSanitizer's) has it started before the count.
  std::thread([] {}).join();
  if (!LimitProcesses(ThreadsNow() + 2)) std::_Exit(3);
  const GameFiles files({}, {folder});
  MixerOutput output;
  SdlMediaControl music(files, output);
  std::_Exit(music.command("open Tune.mid type sequencer alias MUSIC") ? 0 : 4);
}

// The synthesizer loads its soundfont through OpenMP, whose runtime ends the
// whole process when the system refuses it a thread.
TEST(ThreadLimit, MusicLoadsWithoutThreadsOfItsOwn) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "the limit counts every process of the test's user here: only root's child "
                    "takes a user of its own, whose processes it counts alone";
  if (const std::string why = WhyProcessesCannotBeLimited(); !why.empty()) GTEST_SKIP() << why;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  TempFolder dir;
  dir.write("Tune.mid", MakeMidi());
  EXPECT_EXIT(MusicWithRoomForTheSoundThreadsAlone(dir.path()), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vesk::test

// The OpenGL check's process: whatever its child does (answers, crashes,
// hangs, ends without a word, writes garbage or floods the pipe), the asker
// gets an end it can read, within the time limit, and the child is reaped.
// And what travels through the pipe, read back as it was written.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "platform/ChildAnswer.h"
#include "platform/OpenGlAnswer.h"
#include "platform/OpenGlCheck.h"
#include "platform/SdlScreen.h"

namespace vesk::test {
namespace {

using std::chrono::milliseconds;

// Long enough for a child to start on a busy machine, short for one that hangs.
constexpr milliseconds kLimit{3000};

// True when no child of the test process is left to reap.
bool NoChildLeft() {
  int status = 0;
  return ::waitpid(-1, &status, WNOHANG) < 0 && errno == ECHILD;
}

TEST(OpenGlCheckProcess, ReadsWhateverItsChildDoes) {
  struct ChildCase {
    const char* what;
    std::function<std::string()> ask;
    ChildEnd::How how;
    int code;
    std::string bytes;
  };
  const ChildCase cases[] = {
      {"answers", [] { return std::string("an answer\n"); }, ChildEnd::How::Answered, 0,
       "an answer\n"},
      {"is killed (a sanitizer's build turns a crash into an exit of its own)",
       []() -> std::string {
         ::kill(::getpid(), SIGKILL);
         return "never";
       },
       ChildEnd::How::Signalled, SIGKILL, ""},
      {"aborts after writing half",
       []() -> std::string {
         (void)!::write(STDOUT_FILENO, "x", 1);  // its output goes nowhere
         std::abort();
       },
       ChildEnd::How::Signalled, SIGABRT, ""},
      {"exits without an answer", []() -> std::string { ::_exit(3); }, ChildEnd::How::Exited, 3,
       ""},
      {"hangs",
       []() -> std::string {
         for (;;) ::pause();
       },
       ChildEnd::How::TimedOut, 0, ""},
      {"floods the pipe", [] { return std::string(4 * ChildAnswer::kMaxAnswer, 'g'); },
       ChildEnd::How::TooLong, 0, ""},
  };
  for (const ChildCase& c : cases) {
    SCOPED_TRACE(c.what);
    ChildAnswer child(c.ask, kLimit);
    ASSERT_TRUE(child.started());
    const ChildEnd& end = child.wait();
    EXPECT_EQ(end.how, c.how);
    EXPECT_EQ(end.code, c.code);
    if (c.how != ChildEnd::How::TooLong) {
      EXPECT_EQ(end.bytes, c.bytes);
    }
    EXPECT_EQ(&child.wait(), &end) << "asked again, the same end";
    EXPECT_TRUE(NoChildLeft()) << "the child was not reaped";
  }
}

// The time limit counts from the start: an asker that comes late waits no longer.
TEST(OpenGlCheckProcess, AHangCostsNoMoreThanTheLimitFromTheStart) {
  const auto start = std::chrono::steady_clock::now();
  ChildAnswer child(
      []() -> std::string {
        for (;;) ::pause();
      },
      milliseconds(300));
  EXPECT_EQ(child.wait().how, ChildEnd::How::TimedOut);
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(300));
  EXPECT_TRUE(NoChildLeft());
}

// A check never waited for is ended and reaped with its owner.
TEST(OpenGlCheckProcess, EndsAChildNotWaitedFor) {
  {
    ChildAnswer child(
        []() -> std::string {
          for (;;) ::pause();
        },
        kLimit);
    ASSERT_TRUE(child.started());
  }
  EXPECT_TRUE(NoChildLeft());
}

TEST(OpenGlCheckAnswer, ReadsBackWhatWasWrittenAndNothingElse) {
  const std::vector<OpenGlFound> found = {
      {OpenGlWay::Glx, OpenGlFound::State::Direct, {false, "llvmpipe (LLVM 15.0.6, 256 bits)"}, ""},
      {OpenGlWay::EglOnWayland, OpenGlFound::State::Refused, {}, "no context\nwas made"},
      {OpenGlWay::EglOnX11, OpenGlFound::State::Missing, {}, ""},
      {OpenGlWay::Glx, OpenGlFound::State::Indirect, {true, {}}, ""},
  };
  const std::string text = WriteOpenGlAnswer(found);
  std::vector<OpenGlFound> expected = found;
  expected[1].detail = "no context was made";  // kept to its line
  EXPECT_EQ(ReadOpenGlAnswer(text), expected);
  EXPECT_EQ(ReadOpenGlAnswer(WriteOpenGlAnswer({})), std::vector<OpenGlFound>{});
  for (const std::string& bad :
       {std::string(), std::string("done\n"), text.substr(0, text.size() - 1),
        text.substr(0, text.find("end\n")) + "done\n", "garbage\n" + text,
        std::string("vesk-opengl-check\nway vulkan\nstate direct\nend\ndone\n"),
        std::string("vesk-opengl-check\nway glx\nstate sideways\nend\ndone\n"),
        std::string("vesk-opengl-check\nway glx\nend\ndone\n"),
        std::string("vesk-opengl-check\nway glx\nstate direct\naccelerated yes\nend\ndone\n")})
    EXPECT_FALSE(ReadOpenGlAnswer(bad)) << bad;
}

TEST(OpenGlCheckAnswer, AsksTheWaysSdlMayTake) {
  struct WaysCase {
    std::map<std::string, std::string> env;
    std::vector<OpenGlWay> ways;
  };
  const WaysCase cases[] = {
      {{}, {}},
      {{{"DISPLAY", ":1"}}, {OpenGlWay::Glx}},
      {{{"DISPLAY", ""}}, {}},
      {{{"DISPLAY", ":1"}, {"SDL_VIDEO_X11_FORCE_EGL", "1"}}, {OpenGlWay::EglOnX11}},
      {{{"DISPLAY", ":1"}, {"SDL_VIDEO_X11_FORCE_EGL", "0"}}, {OpenGlWay::Glx}},
      {{{"DISPLAY", ":1"}, {"SDL_VIDEO_X11_FORCE_EGL", "False"}}, {OpenGlWay::Glx}},
      {{{"WAYLAND_DISPLAY", "wayland-1"}}, {OpenGlWay::EglOnWayland}},
      {{{"DISPLAY", ":1"}, {"WAYLAND_DISPLAY", "wayland-1"}},
       {OpenGlWay::Glx, OpenGlWay::EglOnWayland}},
  };
  for (const WaysCase& c : cases) {
    const auto getenv = [&c](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found != c.env.end() ? found->second.c_str() : nullptr;
    };
    EXPECT_EQ(WaysToAsk(getenv), c.ways) << c.env.size() << " variables";
  }
  EXPECT_EQ(WayOfVideoDriver("x11", false), OpenGlWay::Glx);
  EXPECT_EQ(WayOfVideoDriver("x11", true), OpenGlWay::EglOnX11);
  EXPECT_EQ(WayOfVideoDriver("wayland", false), OpenGlWay::EglOnWayland);
  EXPECT_EQ(WayOfVideoDriver("kmsdrm", false), std::nullopt);
  EXPECT_TRUE(OnlyHeadlessDrivers("dummy"));
  EXPECT_TRUE(OnlyHeadlessDrivers("offscreen,DUMMY"));
  EXPECT_FALSE(OnlyHeadlessDrivers("x11,dummy"));
  EXPECT_FALSE(OnlyHeadlessDrivers(""));
  EXPECT_FALSE(OnlyHeadlessDrivers(nullptr));
}

// The renderer is made with vertical sync only where it keeps the game's
// pace: never where SDL does not know the rate (0).
TEST(OpenGlCheckAnswer, TheRendererAsksForVsyncOnlyWhereItKeepsThePace) {
  const std::pair<int, bool> cases[] = {{0, false},  {-1, false},  {50, false},
                                        {59, false}, {60, true},   {75, false},
                                        {120, true}, {144, false}, {240, true}};
  for (const auto& [hz, vsync] : cases) {
    const uint32_t flags = SdlRendererFlags(hz);
    EXPECT_EQ((flags & SDL_RENDERER_PRESENTVSYNC) != 0, vsync) << hz << " Hz";
    EXPECT_NE(flags & SDL_RENDERER_ACCELERATED, 0u) << hz << " Hz";
  }
}

}  // namespace
}  // namespace vesk::test

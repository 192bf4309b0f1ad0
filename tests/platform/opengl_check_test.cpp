// The OpenGL check's process: whatever its child does (answers, crashes,
// hangs, ends without a word, writes garbage or floods the pipe), the asker
// gets an end it can read, within the time limit, and the child is reaped.
// And what travels through the pipe, read back as it was written.
#include <SDL.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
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

// An asker that comes to read after its deadline (stopped by SIGSTOP, or
// starved of the processor) still takes the answer that waits in the pipe:
// here the deadline has passed before the child even started, and the child
// has ended, its answer written, before the asker reads.
TEST(OpenGlCheckProcess, AnAnswerWaitingWhenTheDeadlineIsFoundPassedIsRead) {
  ASSERT_TRUE(NoChildLeft()) << "the child's end below would be another's";
  ChildAnswer child([] { return std::string("an answer\n"); }, milliseconds(0));
  ASSERT_TRUE(child.started());
  siginfo_t ended{};
  ASSERT_EQ(::waitid(P_ALL, 0, &ended, WEXITED | WNOWAIT), 0) << std::strerror(errno);
  const ChildEnd& end = child.wait();
  EXPECT_EQ(end.how, ChildEnd::How::Answered);
  EXPECT_EQ(end.bytes, "an answer\n");
  EXPECT_TRUE(NoChildLeft());
}

// The check's process writes no core file where a library crashes in it,
// whatever limit the program was given (`ulimit -c unlimited`).
int CoreLimitOfTheCheck() {
  rlimit allowed{};
  if (::getrlimit(RLIMIT_CORE, &allowed) != 0) return 10;
  allowed.rlim_cur = allowed.rlim_max = RLIM_INFINITY;
  if (::setrlimit(RLIMIT_CORE, &allowed) != 0) return 11;  // needs root to raise the hard limit
  ChildAnswer child(
      [] {
        rlimit core{};
        ::getrlimit(RLIMIT_CORE, &core);
        return std::to_string(core.rlim_cur) + " " + std::to_string(core.rlim_max);
      },
      kLimit);
  const ChildEnd& end = child.wait();
  return end.how == ChildEnd::How::Answered && end.bytes == "0 0" ? 0 : 12;
}

TEST(OpenGlCheckProcess, WritesNoCoreFile) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  if (::geteuid() != 0) {
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    if (core.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "core files are limited here already";
  }
  EXPECT_EXIT(std::_Exit(CoreLimitOfTheCheck()), testing::ExitedWithCode(0), "");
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
      {OpenGlWay::Glx, OpenGlFound::State::Unreached, {}, "the X display cannot be reached"},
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
  EXPECT_TRUE(NoOpenGlWayIn("dummy"));
  EXPECT_TRUE(NoOpenGlWayIn("offscreen,DUMMY"));
  EXPECT_TRUE(NoOpenGlWayIn("kmsdrm"));
  EXPECT_FALSE(NoOpenGlWayIn("x11,dummy"));
  EXPECT_FALSE(NoOpenGlWayIn("KMSDRM,Wayland"));
  EXPECT_FALSE(NoOpenGlWayIn(""));
  EXPECT_FALSE(NoOpenGlWayIn(nullptr));
}

// The program starts the check only where its answer may change the
// renderer; elsewhere it starts no process and opens no connection.
TEST(OpenGlCheckAnswer, IsStartedOnlyWhereItsAnswerMayChangeTheRenderer) {
  struct StartCase {
    std::map<std::string, std::string> env;
    bool started;
  };
  const std::pair<std::string, std::string> x = {"DISPLAY", ":1"};
  const StartCase cases[] = {
      {{}, false},
      {{x}, true},
      {{{"WAYLAND_DISPLAY", "wayland-1"}}, true},
      // The renderer the player names: the software renderer needs no OpenGL.
      {{x, {"SDL_RENDER_DRIVER", "software"}}, false},
      {{x, {"SDL_RENDER_DRIVER", "Software"}}, false},
      {{x, {"SDL_RENDER_DRIVER", ""}}, true},
      {{x, {"SDL_RENDER_DRIVER", "opengl"}}, true},
      {{x, {"SDL_RENDER_DRIVER", "vulkan"}}, true},
      // ... unless acceleration puts a hardware renderer behind its surface.
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}, false},
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", ""}}, false},
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "false"}}, false},
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "software"}}, false},
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "1"}}, true},
      {{x, {"SDL_RENDER_DRIVER", "software"}, {"SDL_FRAMEBUFFER_ACCELERATION", "opengl"}}, true},
      {{x, {"SDL_FRAMEBUFFER_ACCELERATION", "0"}}, true},
      // Video drivers the check has no way for.
      {{x, {"SDL_VIDEODRIVER", "dummy"}}, false},
      {{x, {"SDL_VIDEODRIVER", "offscreen"}}, false},
      {{x, {"SDL_VIDEODRIVER", "kmsdrm"}}, false},
      {{x, {"SDL_VIDEODRIVER", "kmsdrm,X11"}}, true},
      {{x, {"SDL_VIDEODRIVER", ""}}, true},
  };
  for (const StartCase& c : cases) {
    std::string named;
    for (const auto& [name, value] : c.env) named += " " + name + "=" + value;
    const auto getenv = [&c](const char* name) -> const char* {
      const auto found = c.env.find(name);
      return found != c.env.end() ? found->second.c_str() : nullptr;
    };
    EXPECT_EQ(OpenGlCheckMatters(getenv), c.started) << named;
  }
}

// The check's process, as the program starts it, with `ask` for the
// display's questions: it answers the way it is told, and no other.
std::string DirectAnswerOf(OpenGlWay way) {
  return WriteOpenGlAnswer(
      {{way, OpenGlFound::State::Direct, {true, "AMD Radeon RX 6600"}, std::string()}});
}

// What a verdict says, for messages.
std::string VerdictSays(const OpenGlVerdict& verdict) {
  return "cannot run: \"" + verdict.cannotRun + "\", passed over: \"" +
         (verdict.passOver ? verdict.passOver->why : "") + "\"";
}

TEST(OpenGlCheckProcess, AsksTheWayItIsToldAndNoOther) {
  for (const OpenGlWay way : {OpenGlWay::Glx, OpenGlWay::EglOnX11, OpenGlWay::EglOnWayland}) {
    SCOPED_TRACE(NameOf(way));
    OpenGlCheck check(DirectAnswerOf, kLimit);
    const OpenGlVerdict verdict = check.verdict(way);
    EXPECT_EQ(verdict, OpenGlVerdict{}) << VerdictSays(verdict);
    EXPECT_TRUE(NoChildLeft());
  }
}

// A way SDL did not take that never answers (a Wayland socket that accepts
// and is mute, while the game plays on X) is never asked: the way taken is
// answered as soon as it is ready. A video driver the check has no way for
// is answered at once, without waiting for the check.
TEST(OpenGlCheckProcess, AWayNotTakenNeverDelaysTheAnswer) {
  const auto hangsOnWayland = [](OpenGlWay way) -> std::string {
    if (way == OpenGlWay::EglOnWayland)
      for (;;) ::pause();
    return DirectAnswerOf(way);
  };
  OpenGlCheck check(hangsOnWayland, kLimit);
  const OpenGlVerdict verdict = check.verdict(OpenGlWay::Glx);
  EXPECT_EQ(verdict, OpenGlVerdict{}) << VerdictSays(verdict);
  OpenGlCheck hangs(
      [](OpenGlWay) -> std::string {
        for (;;) ::pause();
      },
      milliseconds(300));
  const auto passedOver = [](const OpenGlVerdict& v) {
    return v.passOver.value_or(PassOver{"(not passed over) " + VerdictSays(v)}).why;
  };
  EXPECT_EQ(passedOver(hangs.verdict(std::nullopt)),
            "the OpenGL check does not ask through this video driver");
  EXPECT_EQ(passedOver(hangs.verdict(OpenGlWay::Glx)), "the OpenGL check gave no answer in time");
}

// A display server of the test's own: a listening socket whose clients say
// who they are in a byte, and the order in which they came.
class ClientOrder {
 public:
  ClientOrder() {
    std::snprintf(address_.sun_path + 1, sizeof address_.sun_path - 1, "vesk-check-order-%d",
                  static_cast<int>(::getpid()));
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) != 0 ||
        ::listen(listening_, 8) != 0) {
      ::close(listening_);
      listening_ = -1;
    }
  }
  ~ClientOrder() {
    if (listening_ >= 0) ::close(listening_);
  }
  bool listening() const { return listening_ >= 0; }
  // True when a client waits to be taken.
  bool waiting() const {
    pollfd p{listening_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }
  // Connects as a client named by `who`, left open for the process's life.
  bool connect(char who) const {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    return fd >= 0 &&
           ::connect(fd, reinterpret_cast<const sockaddr*>(&address_), sizeof address_) == 0 &&
           ::write(fd, &who, 1) == 1;
  }
  // The names of the next `count` clients, in the order they came ('?' for
  // one that has not come within the limit).
  std::string order(int count) const {
    std::string names;
    for (int i = 0; i < count; ++i) {
      pollfd p{listening_, POLLIN, 0};
      const bool came = ::poll(&p, 1, static_cast<int>(kLimit.count())) > 0;
      const int fd = came ? ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC) : -1;
      char who = '?';
      if (fd < 0 || ::read(fd, &who, 1) != 1) who = '?';
      if (fd >= 0) ::close(fd);
      names += who;
    }
    return names;
  }

 private:
  sockaddr_un address_{AF_UNIX, {}};
  int listening_ = -1;
};

// The test's children, sleeping (or ended) each: a process that waits for
// its word sleeps.
bool ChildrenAsleep() {
  std::ifstream children("/proc/thread-self/children");
  pid_t pid = 0;
  bool all = children.good();
  while (children >> pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    const size_t at = line.rfind(')');
    const char state = at != std::string::npos && at + 2 < line.size() ? line[at + 2] : '?';
    all = all && (state == 'S' || state == 'Z');
  }
  return all;
}

// The check reaches the display only once the game has its own connection
// there: a server that ends with its last client never sees the check's
// connection alone. The check's process, started at the program's
// beginning, waits idle, with no connection, until it is told the way.
TEST(OpenGlCheckProcess, ConnectsOnlyAfterTheGamesOwnConnection) {
  const ClientOrder server;
  ASSERT_TRUE(server.listening());
  OpenGlCheck check(
      [&server](OpenGlWay way) {
        return server.connect('c') ? DirectAnswerOf(way) : std::string();
      },
      kLimit);
  // The game starts meanwhile: the check has settled, waiting or connected.
  const auto deadline = std::chrono::steady_clock::now() + kLimit;
  while (!server.waiting() && !ChildrenAsleep() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::yield();
  EXPECT_FALSE(server.waiting()) << "the check connected before it was told";
  ASSERT_TRUE(server.connect('g'));
  const OpenGlVerdict verdict = check.verdict(OpenGlWay::Glx);
  EXPECT_EQ(verdict, OpenGlVerdict{}) << VerdictSays(verdict);
  EXPECT_EQ(server.order(2), "gc") << "g: the game's connection, c: the check's";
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

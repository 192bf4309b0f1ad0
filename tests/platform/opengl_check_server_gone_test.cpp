// An X server that goes away while the OpenGL check asks it (Mesa's driver
// then crashes in the check's process): the game ends with its own one line
// for the lost connection, and says nothing of how the check ended. Run in a
// child process of its own, with an X server of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "platform/OpenGlCheck.h"
#include "platform/SdlScreen.h"
#include "tests/window/XServer.h"

namespace vesk::test {
namespace check_server_gone {

// True once `pid` has ended (its descriptors closed), reaped or not.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return true;
  const size_t at = line.rfind(')');
  return at != std::string::npos && at + 2 < line.size() && line[at + 2] == 'Z';
}

// In the check's process, asked: the server killed and gone, then the crash
// Mesa's driver meets on the broken connection.
std::string KillServerAndCrash(pid_t server) {
  ::kill(server, SIGKILL);
  while (!Ended(server)) std::this_thread::yield();
  ::kill(::getpid(), SIGSEGV);
  return "never";
}

// In the child: the window asked for on `display`, whose server goes while
// the check asks; status 3 where the window opens all the same.
void OpenWindowWhileTheServerGoes(pid_t server, const std::string& display) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::unsetenv("SDL_RENDER_DRIVER");
  ::unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
  OpenGlCheck check([server](OpenGlWay) { return KillServerAndCrash(server); },
                    OpenGlCheck::kTimeLimit);
  SdlScreen screen(&check);
  screen.openWindow("gone", 320, 240, false);
  std::_Exit(3);
}

TEST(OpenGlCheckServerGone, TheGameSaysItsOneLineAndNothingOfTheCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again, with a server of its own, and kills it.
  game::test::XServer server(game::test::XServer::Options{"640x480x24", true, {}});
  ASSERT_TRUE(server.started()) << server.why();
  EXPECT_EXIT(OpenWindowWhileTheServerGoes(server.pid(), server.display()),
              testing::ExitedWithCode(1),
              "^the connection to the X display was lost \\(DISPLAY=\":[0-9]+\"\\)\n$");
}

}  // namespace check_server_gone
}  // namespace vesk::test

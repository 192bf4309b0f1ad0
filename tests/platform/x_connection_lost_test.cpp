// An X server that goes away under an open window: the program ends with
// status 1 and its own one line, whichever way Xlib finds the connection
// gone (Xlib's own message is at times two lines, the second a count of its
// requests). Run in a child process of its own, with an X server of its own.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/SdlScreen.h"
#include "tests/window/XServer.h"

namespace vesk::test {
namespace {

// In the child: a window on `display`, then its server killed; the screen
// presents on until the lost connection ends the process. Status 3 where no
// window opens, 4 where the process outlives the server by far.
void PresentAfterTheServerIsGone(pid_t server, const std::string& display) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  ::setenv("SDL_RENDER_DRIVER", "software", 1);  // no OpenGL check started
  SdlScreen screen;
  if (!screen.openWindow("lost", 320, 240, false)) std::_Exit(3);
  ::kill(server, SIGKILL);
  const Surface16 picture(320, 240);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < end) {
    screen.present(picture);
    while (screen.poll()) {
    }
  }
  std::_Exit(4);
}

TEST(XConnectionLost, AServerGoneUnderTheWindowEndsTheProgramWithOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child runs this test again, with a server of its own, and kills it.
  game::test::XServer server(game::test::XServer::Options{"640x480x24", false, {}});
  ASSERT_TRUE(server.started()) << server.why();
  EXPECT_EXIT(PresentAfterTheServerIsGone(server.pid(), server.display()),
              testing::ExitedWithCode(1),
              "^the connection to the X display was lost \\(DISPLAY=\":[0-9]+\"\\)\n$");
}

}  // namespace
}  // namespace vesk::test

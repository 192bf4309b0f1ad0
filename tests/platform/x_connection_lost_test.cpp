// An X server that goes away under an open window: the program ends with
// status 1 and its own one line, whichever way Xlib finds the connection
// gone (Xlib's own message is at times two lines, the second a count of its
// requests). Run in a child process of its own, with an X server of its own
// that the child's parent gives back, lock file and socket file alike.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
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

// In the death test's own process: an X server of its own, and a child that
// opens the window on it and loses it. The child ends as the program does
// (std::_Exit, nothing torn down); its end is passed on once the server is
// reaped and its display number given back, which the child could not do.
[[noreturn]] void LoseAServerOfItsOwn() {
  int status = 0;
  int number = -1;
  {
    game::test::XServer server(game::test::XServer::Options{"640x480x24", false, {}});
    if (!server.started()) {
      std::fprintf(stderr, "%s\n", server.why().c_str());
      std::_Exit(5);
    }
    number = server.number();
    const pid_t child = ::fork();
    if (child == 0) PresentAfterTheServerIsGone(server.pid(), server.display());
    while (child > 0 && ::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  // Given back: the lock file no longer names this process, and no socket
  // file is left without a server (another test may have claimed the
  // number since, and started its own).
  const std::string lock = DisplayClaim::LockFile(number),
                    socketFile = DisplayClaim::SocketFile(number);
  const bool lockLeft = DisplayClaim::LockHolder(lock) == ::getpid();
  const bool socketLeft =
      ::access(socketFile.c_str(), F_OK) == 0 && !DisplayClaim::SomeoneAnswersAt(socketFile);
  if (lockLeft || socketLeft) {
    std::fprintf(stderr, "%s is left behind\n", (lockLeft ? lock : socketFile).c_str());
    std::_Exit(7);
  }
  std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 6);
}

TEST(XConnectionLost, AServerGoneUnderTheWindowEndsTheProgramWithOneLine) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(LoseAServerOfItsOwn(), testing::ExitedWithCode(1),
              "^the connection to the X display was lost \\(DISPLAY=\":[0-9]+\"\\)\n$");
}

}  // namespace
}  // namespace vesk::test

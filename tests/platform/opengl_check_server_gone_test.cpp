// An X server that goes away while the OpenGL check asks it (Mesa's driver
// then crashes in the check's process): the game ends with its own one line
// for the lost connection, and says nothing of how the check ended. The game
// runs in a process of its own beside an X server of the test's own, both
// in a child of the test, which reaps the killed server and gives its
// display number and files back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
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

// In the game's process: the window asked for on `display`, whose server
// goes while the check asks; status 3 where the window opens all the same.
[[noreturn]] void OpenWindowWhileTheServerGoes(pid_t server, const std::string& display) {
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

// In the death test's child: a server of its own, the game's process beside
// it, and the exit status of the game's process (4: the server did not
// start, 5: the game's process could not be made or waited for, 128 + N:
// ended by signal N). The server ends here, as the test's own: its number
// and files are given back.
int StatusWhereTheServerGoes() {
  int status = 5;
  {
    game::test::XServer server(game::test::XServer::Options{"640x480x24", true, {}});
    if (!server.started()) return 4;
    const pid_t game = ::fork();
    if (game == 0) OpenWindowWhileTheServerGoes(server.pid(), server.display());
    int ended = 0;
    if (game > 0 && ::waitpid(game, &ended, 0) == game)
      status = WIFEXITED(ended) ? WEXITSTATUS(ended) : 128 + WTERMSIG(ended);
  }
  return status;
}

TEST(OpenGlCheckServerGone, TheGameSaysItsOneLineAndNothingOfTheCheck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(StatusWhereTheServerGoes()), testing::ExitedWithCode(1),
              "^the connection to the X display was lost \\(DISPLAY=\":[0-9]+\"\\)\n$");
}

}  // namespace check_server_gone
}  // namespace vesk::test

// The game where OpenGL cannot be made, is indirect, or goes away while the
// game asks about it, each on an X server of the test's own: the game draws
// into the window's own surface and says why in one line, or, where the
// server itself goes, ends with status 1 and a line, never by a signal. What
// OpenGL offers is asked in a process of the game's own, which may crash
// there without harm.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/GameWindow.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

namespace vesk::game::test {
namespace {

struct MissingCase {
  const char* what;
  std::vector<std::string> env;   // for the game
  std::vector<std::string> xvfb;  // more arguments for the server
  std::string said;               // the start of the game's one line
};

TEST(OpenGlMissing, TheGameDrawsIntoItsOwnSurfaceAndSaysWhy) {
  const MissingCase cases[] = {
      {"indirect OpenGL, refused by the server",
       {"LIBGL_ALWAYS_INDIRECT=1"},
       {},
       "OpenGL cannot be made here (X error BadValue"},
      {"no driver where the library looks",
       {"LIBGL_DRIVERS_PATH=/nonexistent"},
       {},
       "OpenGL cannot be made here (X error BadValue"},
      {"indirect OpenGL, accepted by the server (whose own OpenGL draws nothing there)",
       {"LIBGL_ALWAYS_INDIRECT=1"},
       {"+iglx"},
       "OpenGL here is indirect"},
  };
  for (const MissingCase& c : cases) {
    SCOPED_TRACE(c.what);
    XServer server(XServer::Options{"1024x768x24", true, c.xvfb});
    ASSERT_TRUE(server.started()) << server.why();
    XDisplay x;
    ASSERT_TRUE(waitUntil([&] { return x.open(server.display()); }));
    const ProcessTempFile errors("opengl_missing.txt");
    GameProcess game(server.display(), {GameProgram(), "--seed", "1"}, GameEnv(c.env), errors.path);
    ASSERT_TRUE(game.started());
    const std::optional<Window> window = WaitForGameWindow(x, game);
    EXPECT_TRUE(window) << "no window; the game said: " << errors.text();
    // The title: a good part of the screen is lit, not left black.
    double drawn = 0;
    EXPECT_TRUE(
        waitUntil([&] { return (drawn = LitShare(x.screen())) > 0.05 || game.hasEnded(); }) &&
        drawn > 0.05)
        << "nothing drawn; the game said: " << errors.text();
    if (window) x.askToClose(*window);
    EXPECT_EQ(game.waitForExit(), 0) << errors.text();
    const std::string text = errors.text();
    const size_t at = text.find(c.said);
    ASSERT_NE(at, std::string::npos) << text;
    const std::string line = text.substr(at, text.find('\n', at) - at);
    EXPECT_TRUE(line.ends_with("; the game draws without OpenGL, into the window's own surface"))
        << line;
    EXPECT_EQ(text.find("X Error of failed request"), std::string::npos) << text;
    EXPECT_EQ(text.find("libGL error"), std::string::npos) << text;
  }
}

// The server killed at moments spread over the game's first second, while
// the game starts and asks about OpenGL: each time the game ends with status
// 1 and says a line, never by a signal (128 + the signal).
TEST(OpenGlMissing, TheServerGoneWhileTheGameStartsEndsItWithALine) {
  constexpr int kRuns = 10;
  for (int run = 0; run < kRuns; ++run) {
    const auto after = std::chrono::milliseconds(run * 1000 / kRuns);
    SCOPED_TRACE("killed " + std::to_string(after.count()) + " ms after the game's start");
    XServer server;
    ASSERT_TRUE(server.started()) << server.why();
    const ProcessTempFile errors("opengl_server_gone.txt");
    GameProcess game(server.display(), {GameProgram(), "--seed", "1"}, GameEnv(), errors.path);
    ASSERT_TRUE(game.started());
    // The moment of the kill is what the test varies, not a wait for something.
    std::this_thread::sleep_for(after);
    // Killed: its display number stays the test's until `server` ends,
    // after the game, so a game still connecting is refused there and never
    // reaches a server another test or program started since.
    server.kill();
    EXPECT_EQ(game.waitForExit(), 1) << errors.text();
    EXPECT_NE(errors.text().find('\n'), std::string::npos) << "nothing said";
  }
}

}  // namespace
}  // namespace vesk::game::test

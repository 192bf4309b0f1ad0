// The game started with its standard streams closed, as a launcher, a
// service or a script may start it, on an X server of the test's own: it
// shows its picture, takes Esc and ends with status 0, as with open streams.
// Were a closed stream's number taken by a descriptor the game opens (the
// OpenGL check's pipe, the X connection), what the game says would go there:
// the check's answer lost, a line written into the X connection, a game that
// waits for ever. And --help, whose usage a closed standard output cannot
// take, fails as a write error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/GameWindow.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

namespace vesk::game::test {
namespace closed_streams {

struct StreamsCase {
  const char* closed;  // the shell's redirections that close them
};

TEST(ClosedStreams, TheGamePlaysAndEndsAsWithOpenStreams) {
  const std::string xdotool = ProgramInPath("xdotool");
  ASSERT_FALSE(xdotool.empty()) << "xdotool is not installed (no xdotool in PATH)";
  const StreamsCase cases[] = {{">&- 2>&-"}, {"<&- >&- 2>&-"}};
  for (const StreamsCase& c : cases) {
    SCOPED_TRACE(std::string("veskaroo ") + c.closed);
    XServer server;
    ASSERT_TRUE(server.started()) << server.why();
    XDisplay x;
    ASSERT_TRUE(waitUntil([&] { return x.open(server.display()); }));
    // The shell closes the streams and becomes the game.
    GameProcess game(
        server.display(),
        {"/bin/sh", "-c", std::string("exec \"$0\" --seed 1 ") + c.closed, GameProgram()},
        {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "SDL_RENDER_DRIVER"});
    ASSERT_TRUE(game.started());
    EXPECT_TRUE(WaitForGameWindow(x, game)) << "no window";
    // The title: a good part of the screen is lit, not left black.
    EXPECT_TRUE(waitUntil([&] { return LitShare(x.screen()) > 0.05; })) << "nothing drawn";
    GameProcess esc(server.display(), {xdotool, "key", "Escape"}, {});
    EXPECT_TRUE(esc.started() && esc.waitForExit() == 0);
    EXPECT_EQ(game.waitForExit(), 0);
  }
}

// --help with a closed standard output: the usage reaches no one, which is
// a write error (status 1, and its line where standard error is open), as
// with a standard output that is full; not the usage thrown into /dev/null.
TEST(ClosedStreams, HelpToAClosedStandardOutputIsAWriteError) {
  struct HelpCase {
    const char* closed;
    const char* says;
  };
  const HelpCase cases[] = {{">&-", "veskaroo: write error: Bad file descriptor\n"},
                            {">&- 2>&-", ""}};
  for (const HelpCase& c : cases) {
    SCOPED_TRACE(std::string("veskaroo --help ") + c.closed);
    const ProcessTempFile errors("closed_streams_help.txt");
    GameProcess help(
        "", {"/bin/sh", "-c", std::string("exec \"$0\" --help ") + c.closed, GameProgram()},
        {"SDL_VIDEODRIVER=dummy"}, errors.path);
    ASSERT_TRUE(help.started());
    EXPECT_EQ(help.waitForExit(), 1);
    EXPECT_EQ(errors.text(), c.says);
  }
}

}  // namespace closed_streams
}  // namespace vesk::game::test

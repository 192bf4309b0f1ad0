// The game as the first client of an X server that ends with its last client
// (Xvfb -terminate, as kiosk and on-demand servers run): the OpenGL check
// reaches the server only after the game's own connection, so its
// connection never stands alone there, and the game starts every time.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/GameWindow.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

namespace vesk::game::test {
namespace {

// The connections the server of display number `number` has taken, as the
// kernel lists its sockets: counted without a connection of the test's own,
// which would keep the server up by itself.
int ServerConnections(int number) {
  const std::string path = vesk::test::DisplayClaim::SocketFile(number);
  std::ifstream table("/proc/net/unix");
  std::string line;
  std::getline(table, line);  // the heading
  int count = 0;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string slot, refs, protocol, flags, type, state, inode, name;
    fields >> slot >> refs >> protocol >> flags >> type >> state >> inode >> name;
    // 03: connected (the server's listening sockets are 01).
    if (state == "03" && (name == path || name == "@" + path)) ++count;
  }
  return count;
}

TEST(TerminatingServer, TheGameAsItsFirstClientStartsEveryTime) {
  // A few starts: where the check's connection came and went before SDL's,
  // most starts failed.
  constexpr int kStarts = 4;
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    // Without GLX the check answers at once: the quickest to be gone.
    XServer server(XServer::Options{"1024x768x24", false, {"-terminate"}});
    ASSERT_TRUE(server.started()) << server.why();
    const ProcessTempFile errors("terminating_server.txt");
    GameProcess game(server.display(), {GameProgram(), "--seed", "1"}, GameEnv(), errors.path);
    ASSERT_TRUE(game.started());
    // SDL's two connections made: from here the server stays while the game does.
    EXPECT_TRUE(
        waitUntil([&] { return ServerConnections(server.number()) >= 2 || game.hasEnded(); }));
    ASSERT_FALSE(game.hasEnded()) << "status " << game.waitForExit().value_or(-1)
                                  << "; the game said: " << errors.text();
    XDisplay x;
    ASSERT_TRUE(waitUntil([&] { return x.open(server.display()); }));
    const std::optional<Window> window = WaitForGameWindow(x, game);
    EXPECT_TRUE(window) << "no window; the game said: " << errors.text();
    if (window) x.askToClose(*window);
    EXPECT_EQ(game.waitForExit(), 0) << errors.text();
  }
}

}  // namespace
}  // namespace vesk::game::test

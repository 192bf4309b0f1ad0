// The window tests' own X server: it starts on a free display that a client
// reaches, several side by side; killed, it is gone at once; and where it
// cannot start, it says why.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

namespace vesk::game::test {
namespace {

TEST(XServer, StartsOnAFreeDisplayThatAClientReachesSeveralSideBySide) {
  std::vector<std::unique_ptr<XServer>> servers;
  std::set<std::string> displays;
  for (int i = 0; i < 3; ++i) {
    servers.push_back(std::make_unique<XServer>());
    ASSERT_TRUE(servers.back()->started()) << servers.back()->why();
    displays.insert(servers.back()->display());
    XDisplay x;
    EXPECT_TRUE(x.open(servers.back()->display())) << servers.back()->display();
  }
  EXPECT_EQ(displays.size(), 3u) << "each server has a display of its own";
}

TEST(XServer, KilledItIsGoneAndReaped) {
  XServer server;
  ASSERT_TRUE(server.started()) << server.why();
  const pid_t pid = server.pid();
  server.kill();
  EXPECT_NE(::kill(pid, 0), 0) << "the server's process is still there";
  const std::string socket = vesk::test::DisplayClaim::SocketFile(server.number());
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket << " is left behind";
  XDisplay x;
  EXPECT_FALSE(x.open(server.display()));
}

// Another X server started on the test's number, as a desktop, a remote
// desktop or another test run starts its own: one that honours X's lock
// file, and one that picks its number by the sockets it can bind. While the
// test's server runs and once it has been killed, neither starts, a client
// reaches the test's server or none, and the number is let go with the
// XServer.
TEST(XServer, ItsNumberStaysTheTestsWhileItRunsAndOnceKilled) {
  const std::string xvfb = ProgramInPath("Xvfb");
  std::string lockFile;
  {
    XServer server;
    ASSERT_TRUE(server.started()) << server.why();
    const std::string n = server.display();
    lockFile = vesk::test::DisplayClaim::LockFile(server.number());
    EXPECT_EQ(vesk::test::DisplayClaim::LockHolder(lockFile), ::getpid())
        << lockFile << " names the test";
    for (const bool killed : {false, true}) {
      SCOPED_TRACE(killed ? "once the test's server was killed" : "while the test's server runs");
      if (killed) server.kill();
      for (const std::vector<std::string>& other :
           {std::vector<std::string>{xvfb, n, "-nolisten", "tcp", "-screen", "0", "64x64x24"},
            std::vector<std::string>{xvfb, n, "-displayfd", "1", "-nolisten", "tcp", "-screen", "0",
                                     "64x64x24"}}) {
        const ProcessTempFile said("other_server.txt");
        GameProcess started(n, other, {}, said.path);
        ASSERT_TRUE(started.started());
        EXPECT_EQ(started.waitForExit(), 1) << started.command() << " said: " << said.text();
      }
      XDisplay x;
      EXPECT_EQ(x.open(n), !killed) << "a client reaches the test's server or none";
    }
  }
  EXPECT_NE(vesk::test::DisplayClaim::LockHolder(lockFile), ::getpid())
      << lockFile << " is let go with the XServer";
}

TEST(XServer, ThatCannotStartSaysWhy) {
  const XServer server({.extra = {"-no-such-option"}});
  EXPECT_FALSE(server.started());
  EXPECT_NE(server.why().find("ended before it said a display number"), std::string::npos)
      << server.why();
  EXPECT_NE(server.why().find("-no-such-option"), std::string::npos) << server.why();
}

}  // namespace
}  // namespace vesk::game::test

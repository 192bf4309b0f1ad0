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
  const std::string socket = "/tmp/.X11-unix/X" + server.display().substr(1);
  EXPECT_FALSE(std::filesystem::exists(socket)) << socket << " is left behind";
  XDisplay x;
  EXPECT_FALSE(x.open(server.display()));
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

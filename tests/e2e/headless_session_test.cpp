// The developer tools and the headless benchmarks never reach the user's
// desktop: with DISPLAY naming a display, and with a session bus named or
// none (where libdbus would start one for the display with `dbus-launch
// --autolaunch`), none starts dbus-launch and nothing connects to the
// display or the bus. The display is one the test holds (DisplayClaim.h),
// listening on its socket file with no server behind it; the bus is a
// socket of the test's own; dbus-launch is a program of the test's own,
// first in PATH, that notes each call.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"
#include "tests/window/DisplayClaim.h"

namespace vesk::test {
namespace headless_session {

namespace fs = std::filesystem;

// A socket file listened on, removed at the end: it counts the clients that
// connect, and closes each at once, so that one waiting for an answer (a
// bus's greeting, an X server's) fails rather than waits for ever.
class Listener {
 public:
  explicit Listener(std::string path) : path_(std::move(path)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    ::unlink(path_.c_str());
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd_ < 0 || ::pipe2(stop_, O_CLOEXEC) != 0 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(fd_, 16) != 0)
      return;
    listening_ = true;
    taker_ = std::thread([this] {
      pollfd waits[] = {{fd_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      while (::poll(waits, 2, -1) >= 0 && (waits[1].revents & POLLIN) == 0) {
        if ((waits[0].revents & POLLIN) != 0) take();
      }
    });
  }
  ~Listener() {
    if (taker_.joinable()) {
      [[maybe_unused]] const ssize_t told = ::write(stop_[1], "x", 1);
      taker_.join();
    }
    for (const int fd : {fd_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
    ::unlink(path_.c_str());
  }
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  bool listening() const { return listening_; }
  // How many clients have connected since the last call (those still
  // waiting to be taken too).
  int clients() {
    take();
    return clients_.exchange(0);
  }

 private:
  void take() {
    for (int client; (client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0; ++clients_)
      ::close(client);
  }

  std::string path_;
  int fd_ = -1;
  int stop_[2] = {-1, -1};
  bool listening_ = false;
  std::atomic<int> clients_{0};
  std::thread taker_;
};

TEST(HeadlessSession, NoToolOrHeadlessBenchmarkReachesTheDisplayOrTheSessionBus) {
  TempFolder scratch;
  DisplayClaim claim = DisplayClaim::Free();
  ASSERT_TRUE(claim.held()) << "no display number is free";
  // The claim holds every other place a client of the display tries; the
  // socket file, where an X server listens, is the test's listener.
  // The sockets' folder, made as X servers make it where there is none yet
  // (open to all, sticky).
  const fs::path sockets = fs::path(DisplayClaim::SocketFile(claim.number())).parent_path();
  if (fs::create_directories(sockets))
    fs::permissions(sockets, fs::perms::all | fs::perms::sticky_bit);
  Listener display(DisplayClaim::SocketFile(claim.number()));
  Listener bus((scratch.path() / "bus").string());
  ASSERT_TRUE(display.listening() && bus.listening()) << std::strerror(errno);
  const fs::path calls = scratch.path() / "dbus-launch.calls";
  const fs::path bin = scratch.path() / "bin";
  fs::create_directories(bin);
  {
    std::ofstream launcher(bin / "dbus-launch");
    launcher << "#!/bin/sh\necho \"$*\" >> " << Quoted(calls.string()) << "\nexit 1\n";
  }
  fs::permissions(bin / "dbus-launch", fs::perms::owner_all);

  const std::string displaySetting = "DISPLAY=" + claim.display();
  const std::string settings[] = {
      // No session bus: libdbus would start one for the display.
      "env -u DBUS_SESSION_BUS_ADDRESS -u XDG_RUNTIME_DIR " + displaySetting +
          " PATH=" + Quoted(bin.string()) + ":\"$PATH\"",
      // A desktop's session bus.
      "env DBUS_SESSION_BUS_ADDRESS=unix:path=" + Quoted((scratch.path() / "bus").string()) + " " +
          displaySetting + " PATH=" + Quoted(bin.string()) + ":\"$PATH\"",
  };
  const struct {
    std::string program;  // as RunTool names it
    std::vector<std::string> args;
    int exitCode;
  } runs[] = {
      {"levelshot", {"Title", "0", "0", "shot.bmp", "1"}, 0},
      {"assetsheet", {"--level", "Title", "sheet.bmp"}, 0},
      {"mapdump", {"Title", "tiles"}, 0},
      {"replay", {"--frames", "40", "--shot", "35:replay.bmp"}, 0},
      {"routefind", {"--frames", "40", "route.keys"}, 3},  // the goal not reached in 40 frames
      // Built where VESK_BENCH is on.
      {"../bench/startup", {"1"}, 0},
      {"../bench/soak", {"100"}, 0},
  };
  for (const std::string& setting : settings) {
    for (const auto& r : runs) {
      if (!fs::exists(ToolProgram(r.program))) continue;
      const ToolRun run = RunTool(r.program, r.args, scratch.path(), setting);
      EXPECT_EQ(run.exitCode, r.exitCode) << setting << " " << r.program << "\n" << run.err;
      EXPECT_FALSE(fs::exists(calls)) << setting << " " << r.program << " started dbus-launch";
      fs::remove(calls);
      EXPECT_EQ(display.clients(), 0) << setting << " " << r.program << " reached the display";
      EXPECT_EQ(bus.clients(), 0) << setting << " " << r.program << " reached the session bus";
    }
  }
}

}  // namespace headless_session
}  // namespace vesk::test

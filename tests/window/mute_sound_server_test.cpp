// A sound server that accepts the game's connection and never answers (a
// stuck sound daemon, a dead forwarded socket): the game's title comes and a
// close is honoured while the server still holds the connection unanswered.
// The sound device opens on a thread of its own; the window never waits for
// it (libpulse gives up after half a minute).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

namespace vesk::game::test {
namespace {

// A socket that accepts every connection and never writes a byte; it reads
// what its clients send, and counts the connections they have closed.
class MuteSoundServer {
 public:
  explicit MuteSoundServer(std::string path) : path_(std::move(path)) {
    ::unlink(path_.c_str());
    listening_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (listening_ < 0 || path_.size() >= sizeof address.sun_path || ::pipe2(stop_, O_CLOEXEC) != 0)
      return;
    std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
    if (::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listening_, 16) != 0)
      return;
    serving_ = std::thread([this] { serve(); });
  }
  ~MuteSoundServer() {
    if (serving_.joinable()) {
      (void)!::write(stop_[1], "x", 1);
      serving_.join();
    }
    for (int fd : {listening_, stop_[0], stop_[1]})
      if (fd >= 0) ::close(fd);
    ::unlink(path_.c_str());
  }
  MuteSoundServer(const MuteSoundServer&) = delete;
  MuteSoundServer& operator=(const MuteSoundServer&) = delete;

  bool listens() const { return serving_.joinable(); }
  int accepted() const { return accepted_.load(); }
  int closedByClients() const { return closed_.load(); }

 private:
  void serve() {
    std::vector<pollfd> fds = {{stop_[0], POLLIN, 0}, {listening_, POLLIN, 0}};
    for (;;) {
      if (::poll(fds.data(), fds.size(), -1) < 0) continue;
      if (fds[0].revents != 0) break;
      if ((fds[1].revents & POLLIN) != 0) {
        const int client = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client >= 0) {
          fds.push_back({client, POLLIN, 0});
          ++accepted_;
        }
      }
      for (size_t i = 2; i < fds.size(); ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        char bytes[4096];
        if (::read(fds[i].fd, bytes, sizeof bytes) <= 0) {
          ::close(fds[i].fd);
          fds[i].fd = -1;  // poll passes it over
          ++closed_;
        }
      }
    }
    for (size_t i = 2; i < fds.size(); ++i)
      if (fds[i].fd >= 0) ::close(fds[i].fd);
  }

  std::string path_;
  int listening_ = -1;
  int stop_[2] = {-1, -1};
  std::atomic<int> accepted_{0};
  std::atomic<int> closed_{0};
  std::thread serving_;
};

// The share of the window's pixels, looked at on a grid, that are not black.
double litShare(XDisplay& x, Window w) {
  const auto area = x.areaOf(w);
  if (!area || area->width <= 0 || area->height <= 0) return 0;
  const Picture screen = x.screen();
  int lit = 0, seen = 0;
  for (int y = std::max(0, area->top); y < std::min(screen.height, area->top + area->height);
       y += 4)
    for (int x0 = std::max(0, area->left); x0 < std::min(screen.width, area->left + area->width);
         x0 += 4) {
      ++seen;
      lit += screen.at(x0, y) != Rgb{};
    }
  return seen == 0 ? 0 : static_cast<double>(lit) / seen;
}

TEST(MuteSoundServer, TheTitleComesAndACloseIsHonouredWhileItHoldsTheConnection) {
  const ProcessTempFile socketFile("mute_sound_server");
  MuteSoundServer sound(socketFile.path);
  ASSERT_TRUE(sound.listens()) << "no socket could be made at " << socketFile.path;
  XServer server(XServer::Options{.extra = {"-br"}});  // a black root: the picture is the game's
  ASSERT_TRUE(server.started()) << server.why();
  XDisplay x;
  ASSERT_TRUE(x.open(server.display()));
  const ProcessTempFile errors("mute_sound_errors.txt");
  GameProcess game(
      server.display(), {GameProgram(), "--seed", "3"},
      {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=pulseaudio", "PULSE_SERVER=unix:" + socketFile.path},
      errors.path);
  ASSERT_TRUE(game.started());

  std::optional<Window> window;
  EXPECT_TRUE(waitUntil([&] {
    window = x.findWindow("Veskaroo", game.pid());
    return sound.accepted() > 0 && window && litShare(x, *window) > 0.05;
  })) << "the title did not come (the sound server was asked: "
      << (sound.accepted() > 0 ? "yes" : "no") << ")";
  EXPECT_EQ(sound.closedByClients(), 0)
      << "the title came only once the sound server's connection was given up";

  ASSERT_TRUE(window);
  x.askToClose(*window);
  EXPECT_EQ(game.waitForExit(), 0) << errors.text();
  EXPECT_EQ(errors.text().find("no sound device"), std::string::npos)
      << "the game ended only after the sound server was given up: " << errors.text();
}

}  // namespace
}  // namespace vesk::game::test

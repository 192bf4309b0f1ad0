// The real program in a real window (under Xvfb in CI): the title, the menu
// and a level appear scaled by a whole number and centred, and look as the
// headless driver draws them for the same seed and keys; the title's music
// and a jump are heard; closing the window ends the program cleanly at the
// title, in a level and during a wipe. Skipped where no X display is set.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "assets/EmbeddedResources.h"
#include "tests/platform/DiskAudio.h"
#include "tests/window/XDisplay.h"
#include "tools/replay/Replay.h"

extern char** environ;

namespace vesk::game::test {
namespace {

using vesk::test::DiskAudio;

// The program as a child process with its own environment additions.
class Program {
 public:
  // `errors` names a file that takes the program's standard error (none: it is shared).
  Program(const std::vector<std::string>& args, const std::vector<std::string>& env,
          const std::string& errors = {}) {
    // The additions replace what the environment has of the same names.
    std::vector<std::string> environment = env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry(*e);
      const std::string name = entry.substr(0, entry.find('=') + 1);
      bool replaced = false;
      for (const std::string& a : env) replaced = replaced || a.rfind(name, 0) == 0;
      if (!replaced) environment.push_back(entry);
    }
    std::vector<char*> argv, envp;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!errors.empty())
      posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0 && !status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }
  // The exit status once the program has ended within `ms`; nothing if it runs on.
  std::optional<int> waitForExit(int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return status_;
      }
      pause(20);
    }
    return std::nullopt;
  }

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
};

std::string binaryDir() {
  const char* b = std::getenv("VESK_BINARY_DIR");
  return b != nullptr ? b : ".";
}

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr || !x_.open()) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool > /dev/null") != 0)
      GTEST_SKIP() << "xdotool is not installed";
  }

  // Starts the game with the seed and waits for its window: its sound goes to
  // the file `audio` through SDL's disk driver, or nowhere with no sound device.
  std::unique_ptr<Program> start(int seed, const std::string& audio,
                                 const std::string& errors = {}) {
    const std::vector<std::string> env =
        audio.empty()
            ? std::vector<std::string>{"SDL_AUDIODRIVER=none-at-all", "SDL_VIDEODRIVER=x11"}
            : std::vector<std::string>{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio,
                                       "SDL_VIDEODRIVER=x11"};
    auto p = std::make_unique<Program>(
        std::vector<std::string>{binaryDir() + "/veskaroo", "--seed", std::to_string(seed)}, env,
        errors);
    for (int waited = 0; waited < 10000 && !(window_ = x_.findWindow("Veskaroo")); waited += 50)
      pause(50);
    return p;
  }

  // Asks the game's window, as it stands now, to close.
  void closeWindow() {
    if (const auto w = x_.findWindow("Veskaroo")) x_.askToClose(*w);
  }

  XDisplay x_;
  std::optional<Window> window_;
};

// The game's picture on the screen: its scale, and the picture itself at 320 x 240.
struct OnScreen {
  int scale = 0, left = 0, top = 0;
  bool bandsBlack = true;      // everything around the picture is black
  bool wholePixels = true;     // each game pixel is a uniform scale x scale block
  std::vector<uint16_t> game;  // RGB565, 320 x 240
};

OnScreen findGame(const Picture& screen) {
  OnScreen o;
  o.scale = std::min(screen.width / 320, screen.height / 240);
  o.left = (screen.width - 320 * o.scale) / 2;
  o.top = (screen.height - 240 * o.scale) / 2;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const bool inside =
          x >= o.left && x < o.left + 320 * o.scale && y >= o.top && y < o.top + 240 * o.scale;
      if (!inside && !(screen.at(x, y) == Rgb{})) o.bandsBlack = false;
    }
  o.game.resize(320 * 240);
  for (int gy = 0; gy < 240; ++gy)
    for (int gx = 0; gx < 320; ++gx) {
      const Rgb& c = screen.at(o.left + gx * o.scale, o.top + gy * o.scale);
      for (int dy = 0; dy < o.scale; ++dy)
        for (int dx = 0; dx < o.scale; ++dx)
          if (!(screen.at(o.left + gx * o.scale + dx, o.top + gy * o.scale + dy) == c))
            o.wholePixels = false;
      o.game[static_cast<size_t>(gy * 320 + gx)] =
          static_cast<uint16_t>((c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3));
    }
  return o;
}

// The share of pixels that differ between the window's picture and the driver's.
double difference(const OnScreen& o, const Surface16& headless) {
  int differ = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 320; ++x)
      differ += o.game[static_cast<size_t>(y * 320 + x)] != headless.at(x, y);
  return differ / (320.0 * 240.0);
}

// The driver's pictures of the given frames for the seed and keys.
std::map<int64_t, Surface16> headlessFrames(int seed, std::vector<KeyChange> keys,
                                            std::vector<int64_t> frames) {
  replay::Options options;
  options.seed = seed;
  options.keys = std::move(keys);
  options.frames = *std::max_element(frames.begin(), frames.end()) + 1;
  std::map<int64_t, Surface16> out;
  for (int64_t f : frames) options.shots[f].push_back("");
  options.onShot = [&out](int64_t f, const std::string&, const Surface16& p) { out[f] = p; };
  std::ostringstream lines;
  replay::play(options, embeddedResources(), lines);
  return out;
}

// Loudness of the disk driver's frames from byte `from` to `to` of its file.
struct Loudness {
  double rms = 0;
  double clipped = 0;  // share of samples at full scale
};
Loudness loudness(const std::string& path, size_t from, size_t to) {
  const std::vector<DiskAudio::Frame> frames = DiskAudio::read(path);
  Loudness l;
  double sum = 0;
  size_t n = 0, clipped = 0;
  for (size_t f = from / 4; f < std::min(to / 4, frames.size()); ++f)
    for (const int16_t v : frames[f]) {
      sum += static_cast<double>(v) * v;
      clipped += (v == 32767 || v == -32768);
      ++n;
    }
  if (n > 0) {
    l.rms = std::sqrt(sum / static_cast<double>(n)) / 32768.0;
    l.clipped = static_cast<double>(clipped) / static_cast<double>(n);
  }
  return l;
}

size_t fileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<size_t>(in.tellg()) : 0;
}

TEST_F(WindowTest, TitleMenuAndLevelAppearScaledCentredAndAsTheDriverDrawsThem) {
  const std::string audio = ::testing::TempDir() + "window_audio.raw";
  auto game = start(3, audio);
  ASSERT_TRUE(window_) << "the game window did not appear";
  pause(1500);

  const std::map<int64_t, Surface16> frames = headlessFrames(3,
                                                             {{100, true, VkDown},
                                                              {101, false, VkDown},
                                                              {200, true, VkUp},
                                                              {201, false, VkUp},
                                                              {210, true, VkEnter},
                                                              {211, false, VkEnter}},
                                                             {90, 190, 460});

  const OnScreen title = findGame(x_.screen());
  EXPECT_GE(title.scale, 1);
  EXPECT_TRUE(title.bandsBlack) << "the picture is centred on black";
  EXPECT_TRUE(title.wholePixels) << "the picture is scaled by a whole number";
  EXPECT_LT(difference(title, frames.at(90)), 0.06) << "the title looks as the driver draws it";
  const size_t titleAudioEnd = fileSize(audio);

  ASSERT_TRUE(tapKey("Down"));
  pause(500);
  EXPECT_LT(difference(findGame(x_.screen()), frames.at(190)), 0.06)
      << "the cursor moved to \"Advanced\"";

  ASSERT_TRUE(tapKey("Up"));
  pause(300);
  ASSERT_TRUE(tapKey("Return"));
  pause(4200);  // the level fades in, then stands for a while
  const OnScreen level = findGame(x_.screen());
  EXPECT_TRUE(level.wholePixels);
  EXPECT_LT(difference(level, frames.at(460)), 0.06)
      << "the first level looks as the driver draws it";

  const Loudness music = loudness(audio, 44100 * 4 / 2, titleAudioEnd);
  EXPECT_GT(music.rms, 0.01) << "the title's music is heard";
  EXPECT_LT(music.clipped, 0.001) << "and does not clip";

  const size_t beforeJump = fileSize(audio);
  ASSERT_TRUE(tapKey("space"));
  pause(1000);
  const Loudness jump = loudness(audio, beforeJump, fileSize(audio));
  EXPECT_GT(jump.rms, 0.002) << "the jump is heard";
  EXPECT_LT(jump.clipped, 0.001);

  closeWindow();
  EXPECT_EQ(game->waitForExit(5000), 0);
}

TEST_F(WindowTest, ClosingTheWindowEndsTheProgramCleanly) {
  const std::string audio = ::testing::TempDir() + "window_close.raw";
  struct When {
    const char* what;
    bool enterLevel;
    int msBeforeClose;
  };
  const When cases[] = {{"at the title", false, 0},
                        {"during the level's opening wipe", true, 300},
                        {"in a level", true, 3500}};
  for (const When& c : cases) {
    auto game = start(4, audio);
    ASSERT_TRUE(window_) << c.what;
    pause(500);
    if (c.enterLevel) {
      ASSERT_TRUE(tapKey("Return"));
    }
    pause(c.msBeforeClose);
    closeWindow();
    EXPECT_EQ(game->waitForExit(8000), 0) << c.what;
  }
}

TEST_F(WindowTest, WithNoSoundDeviceTheGamePlaysSilentlyAndSaysSoOnce) {
  const std::string errors = ::testing::TempDir() + "window_nosound.txt";
  auto game = start(5, "", errors);
  ASSERT_TRUE(window_);
  pause(500);
  ASSERT_TRUE(tapKey("Return"));
  pause(3000);
  const OnScreen level = findGame(x_.screen());
  EXPECT_TRUE(level.wholePixels);
  closeWindow();
  EXPECT_EQ(game->waitForExit(8000), 0);
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string said = "no sound device could be opened: the game plays silently";
  ASSERT_NE(text.find(said), std::string::npos) << text;
  EXPECT_EQ(text.find(said), text.rfind(said)) << "said once: " << text;
}

}  // namespace
}  // namespace vesk::game::test

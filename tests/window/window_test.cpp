// The real program in a real window, on an X server of the test's own (the
// developer's display is never touched, and tests run side by side): the
// title, the menu and a level appear scaled by a whole number and centred,
// and look as the headless driver draws them for the same seed and keys, also once the
// window is resized and its border uncovered; the title's music and a jump
// are heard; closing the window ends the program cleanly at any moment: as
// soon as the window appears, at the title, during a wipe and in a level.
// Without any display the program says so and ends.
//
// CI machines are shared and may be busy: every check waits for what it
// looks at (a picture, an amount of sound, the program's end) with a
// generous deadline, never for a fixed time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

#include "assets/EmbeddedResources.h"
#include "tests/platform/DiskAudio.h"
#include "tests/window/DisplayClaim.h"
#include "tests/window/GameProcess.h"
#include "tests/window/GameWindow.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"
#include "tools/replay/Replay.h"

namespace vesk::game::test {
namespace {

using vesk::test::DiskAudio;

// The game's picture on the screen: its scale, and the picture itself at 320 x 240.
struct OnScreen {
  int scale = 0, left = 0, top = 0;
  bool bandsBlack = true;      // everything around the picture is black
  int strayPixels = 0;         // pixels around the picture that are not black
  bool wholePixels = true;     // each game pixel is a uniform scale x scale block
  std::vector<uint16_t> game;  // RGB565, 320 x 240
};

// The game's picture in the window that covers `area` of the screen.
OnScreen findGame(const Picture& screen, const XDisplay::Area& area) {
  OnScreen o;
  o.scale = std::min(area.width / 320, area.height / 240);
  o.left = area.left + (area.width - 320 * o.scale) / 2;
  o.top = area.top + (area.height - 240 * o.scale) / 2;
  for (int y = area.top; y < area.top + area.height; ++y)
    for (int x = area.left; x < area.left + area.width; ++x) {
      const bool inside =
          x >= o.left && x < o.left + 320 * o.scale && y >= o.top && y < o.top + 240 * o.scale;
      if (!inside && !(screen.at(x, y) == Rgb{})) ++o.strayPixels;
    }
  o.bandsBlack = o.strayPixels == 0;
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

// The game's picture on a window that covers the whole screen.
OnScreen findGame(const Picture& screen) {
  return findGame(screen, {0, 0, screen.width, screen.height});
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

// The disk driver's frames from byte `from` of its file on.
std::vector<DiskAudio::Frame> framesFrom(const std::string& path, size_t from) {
  std::ifstream in(path, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from / 4 * 4));
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
  const auto sample = [&](size_t i) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1])
                                                                     << 8);
  };
  std::vector<DiskAudio::Frame> frames(bytes.size() / 4);
  for (size_t f = 0; f < frames.size(); ++f) frames[f] = {sample(f * 4), sample(f * 4 + 2)};
  return frames;
}

struct Loudness {
  double rms = 0;
  double clipped = 0;  // share of samples at full scale
};
Loudness loudnessOf(std::span<const DiskAudio::Frame> frames) {
  Loudness l;
  double sum = 0;
  size_t n = 0, clipped = 0;
  for (const DiskAudio::Frame& frame : frames)
    for (const int16_t v : frame) {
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

// Loudness of the disk driver's frames from byte `from` to `to` of its file.
Loudness loudness(const std::string& path, size_t from, size_t to) {
  const std::vector<DiskAudio::Frame> frames = framesFrom(path, from);
  return loudnessOf(std::span(frames).first(std::min(frames.size(), (to - from) / 4)));
}

// The loudness of the loudest tenth of a second among the frames.
double loudestTenth(std::span<const DiskAudio::Frame> frames) {
  constexpr size_t tenth = 4410;
  double loudest = 0;
  for (size_t f = 0; f + tenth <= frames.size(); f += tenth / 2)
    loudest = std::max(loudest, loudnessOf(frames.subspan(f, tenth)).rms);
  return loudest;
}

size_t fileSize(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  return in ? static_cast<size_t>(in.tellg()) : 0;
}

// The game's keys in the pictures below: Down, Up, then Enter on "Beginner",
// at the frames the window tests press them at, more or less.
const std::vector<KeyChange> kMenuKeys = {{100, true, VkDown},  {101, false, VkDown},
                                          {200, true, VkUp},    {201, false, VkUp},
                                          {210, true, VkEnter}, {211, false, VkEnter}};
// The title with the cursor on "Beginner", with it on "Advanced", and the
// first level standing after its opening wipe.
constexpr int64_t kTitleFrame = 90;
constexpr int64_t kAdvancedFrame = 190;
constexpr int64_t kLevelFrame = 460;
// The disk driver's file: 44100 frames a second of 16-bit stereo.
constexpr size_t kBytesPerSecond = 44100 * 4;

// The X servers and settings a window test runs with: the game's own choice
// on a server with GLX (where Mesa draws OpenGL on the processor); on one
// without GLX, as remote X and some virtual machines are; and with SDL's
// software renderer asked for, as a player gets round a bad OpenGL driver.
struct ServerCase {
  const char* name;
  bool glx;
  const char* renderDriver;  // SDL_RENDER_DRIVER for the game; null: not set
};
constexpr ServerCase kWithGlx{"WithGlx", true, nullptr};
constexpr ServerCase kServerCases[] = {
    kWithGlx, {"WithoutGlx", false, nullptr}, {"SoftwareRenderer", true, "software"}};

std::string serverCaseName(const ::testing::TestParamInfo<ServerCase>& server) {
  return server.param.name;
}

// Each test runs the game on an X server of its own, never on the display
// the developer works on.
class WindowFixture : public ::testing::Test {
 protected:
  void SetUp() override { startServer(kWithGlx); }

  void startServer(const ServerCase& c) {
    case_ = c;
    XServer::Options options;
    options.glx = c.glx;
    server_.emplace(options);
    ASSERT_TRUE(server_->started()) << server_->why();
    ASSERT_TRUE(x_.open(server_->display()))
        << "the test's X server " << server_->display() << " cannot be reached";
    xdotool_ = ProgramInPath("xdotool");
    ASSERT_FALSE(xdotool_.empty())
        << "xdotool is not installed (no xdotool in PATH; `make deps` installs it)";
  }

  const std::string& display() const { return server_->display(); }

  // A key pressed and released on the focused window ("Return", "Down", "space").
  bool tapKey(const std::string& key) {
    GameProcess xdotool(display(), {xdotool_, "key", key}, {});
    return xdotool.started() && xdotool.waitForExit() == 0;
  }

  // Starts the game with the seed and waits for its window: its sound goes to
  // the file `audio` through SDL's disk driver, or nowhere with no sound device.
  std::unique_ptr<GameProcess> start(int seed, const std::string& audio,
                                     const std::string& errors = {}) {
    std::vector<std::string> env =
        audio.empty()
            ? std::vector<std::string>{"SDL_AUDIODRIVER=none-at-all", "SDL_VIDEODRIVER=x11"}
            : std::vector<std::string>{"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + audio,
                                       "SDL_VIDEODRIVER=x11"};
    env.push_back(case_.renderDriver != nullptr
                      ? std::string("SDL_RENDER_DRIVER=") + case_.renderDriver
                      : "SDL_RENDER_DRIVER");
    auto p = std::make_unique<GameProcess>(
        display(), std::vector<std::string>{GameProgram(), "--seed", std::to_string(seed)}, env,
        errors);
    game_ = p->pid();
    window_ = WaitForGameWindow(x_, *p);
    return p;
  }

  // Waits until the screen shows the game's picture as the driver draws it
  // (fewer than 6 in 100 pixels differ); answers whether it came. `seen`
  // keeps the last picture looked at.
  bool waitForPicture(const Surface16& expected, OnScreen& seen) {
    return waitUntil([&] {
      seen = findGame(x_.screen());
      return difference(seen, expected) < 0.06;
    });
  }

  // Waits until the screen no longer shows that picture.
  bool waitForChangeFrom(const Surface16& shown) {
    return waitUntil([&] { return difference(findGame(x_.screen()), shown) >= 0.06; });
  }

  // Asks the game's window, as it stands now, to close.
  void closeWindow() {
    if (const auto w = x_.findWindow("Veskaroo", game_)) x_.askToClose(*w);
  }

  ServerCase case_ = kWithGlx;
  std::optional<XServer> server_;  // first: it outlives the connection to it
  XDisplay x_;
  std::string xdotool_;
  std::optional<Window> window_;
  pid_t game_ = -1;  // the process of the game started last
};

// The tests that make the window and close it at once, and the one that
// resizes the window and uncovers its border (which only the drawing without
// OpenGL can get wrong), run on each of the servers and settings.
class WindowTest : public WindowFixture, public ::testing::WithParamInterface<ServerCase> {
 protected:
  void SetUp() override { startServer(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Servers, WindowTest, ::testing::ValuesIn(kServerCases), serverCaseName);

TEST_P(WindowTest, TitleMenuAndLevelAppearScaledCentredAndAsTheDriverDrawsThem) {
  const ProcessTempFile audioFile("window_audio.raw");
  const std::string& audio = audioFile.path;
  auto game = start(3, audio);
  ASSERT_TRUE(window_) << "the game window did not appear";
  const std::map<int64_t, Surface16> frames =
      headlessFrames(3, kMenuKeys, {kTitleFrame, kAdvancedFrame, kLevelFrame});

  OnScreen title;
  ASSERT_TRUE(waitForPicture(frames.at(kTitleFrame), title))
      << "the title looks as the driver draws it: " << difference(title, frames.at(kTitleFrame))
      << " of pixels differ";
  EXPECT_GE(title.scale, 1);
  EXPECT_TRUE(title.bandsBlack) << "the picture is centred on black";
  EXPECT_TRUE(title.wholePixels) << "the picture is scaled by a whole number";

  // The title's music plays from the title's start: a second and a half of
  // it, from where the title was seen.
  const size_t titleSeen = fileSize(audio);
  const size_t titleHeard = titleSeen + kBytesPerSecond * 3 / 2;
  ASSERT_TRUE(waitUntil([&] { return fileSize(audio) >= titleHeard; }))
      << "the sound device wrote " << fileSize(audio) << " bytes";
  const Loudness music = loudness(audio, titleSeen, titleHeard);
  EXPECT_GT(music.rms, 0.01) << "the title's music is heard";
  EXPECT_LT(music.clipped, 0.001) << "and does not clip";

  OnScreen seen;
  ASSERT_TRUE(tapKey("Down"));
  EXPECT_TRUE(waitForPicture(frames.at(kAdvancedFrame), seen))
      << "the cursor moved to \"Advanced\": " << difference(seen, frames.at(kAdvancedFrame))
      << " of pixels differ";
  ASSERT_TRUE(tapKey("Up"));
  EXPECT_TRUE(waitForPicture(frames.at(kTitleFrame), seen))
      << "the cursor moved back to \"Beginner\": " << difference(seen, frames.at(kTitleFrame))
      << " of pixels differ";

  ASSERT_TRUE(tapKey("Return"));
  OnScreen level;
  EXPECT_TRUE(waitForPicture(frames.at(kLevelFrame), level))
      << "the first level looks as the driver draws it: "
      << difference(level, frames.at(kLevelFrame)) << " of pixels differ";
  EXPECT_TRUE(level.wholePixels);

  // The jump is heard once the game has taken the key, however late that is.
  const size_t beforeJump = fileSize(audio);
  ASSERT_TRUE(tapKey("space"));
  std::vector<DiskAudio::Frame> afterJump;
  EXPECT_TRUE(waitUntil([&] {
    afterJump = framesFrom(audio, beforeJump);
    return loudestTenth(afterJump) > 0.002;
  })) << "the jump is heard";
  EXPECT_LT(loudnessOf(afterJump).clipped, 0.001);

  closeWindow();
  EXPECT_EQ(game->waitForExit(), 0);
}

// Without OpenGL the game draws into the window's own surface, and clears
// the borders around its picture only when they may have changed. A window
// given another size gets a new surface from SDL: the picture must show at
// its new scale and place, not a crop of the old one. Another program's
// window shown over the border and gone again leaves whatever it drew there
// (the game's window has no background of its own): the border must be
// black again. With OpenGL the whole window is drawn each frame, and the
// same must hold.
TEST_P(WindowTest, ResizedAndUncoveredItShowsThePictureCentredOnBlack) {
  ASSERT_FALSE(x_.windowManagerRuns())
      << "a window manager runs: it, not the test, decides the full-screen window's size";
  const ProcessTempFile errorsFile("window_resize.txt");
  const Surface16 title = headlessFrames(6, kMenuKeys, {kTitleFrame}).at(kTitleFrame);
  auto game = start(6, "", errorsFile.path);
  ASSERT_TRUE(window_) << "the game window did not appear";
  std::optional<XDisplay::Area> area = x_.areaOf(*window_);
  ASSERT_TRUE(area);

  // The title in the window where it stands now, scaled by whole numbers and
  // centred on black; `seen` keeps the last picture looked at.
  OnScreen seen;
  const auto titleShown = [&](const XDisplay::Area& in, int scale) {
    return waitUntil([&] {
      seen = findGame(x_.screen(), in);
      return seen.scale == scale && seen.bandsBlack && seen.wholePixels &&
             difference(seen, title) < 0.06;
    });
  };
  const auto described = [&] {
    return "scale " + std::to_string(seen.scale) + ", " + std::to_string(difference(seen, title)) +
           " of pixels differ from the title, " + std::to_string(seen.strayPixels) +
           " pixels around it not black, " + (seen.wholePixels ? "" : "not ") + "in whole pixels";
  };
  ASSERT_TRUE(titleShown(*area, std::min(area->width / 320, area->height / 240))) << described();

  // Three quarters of the size: the picture at a smaller scale.
  const XDisplay::Area smaller{area->left, area->top, area->width * 3 / 4, area->height * 3 / 4};
  const int smallerScale = std::min(smaller.width / 320, smaller.height / 240);
  if (smallerScale < 1) GTEST_SKIP() << "the screen is too small to make the window smaller";
  x_.resize(*window_, smaller.width, smaller.height);
  ASSERT_TRUE(waitUntil([&] { return x_.areaOf(*window_) == smaller; }))
      << "the window did not take the size " << smaller.width << "x" << smaller.height;
  ASSERT_TRUE(titleShown(smaller, smallerScale)) << "after the resize: " << described();

  // Another window over the left border, in a colour the game never shows
  // there, until the screen shows it; then gone.
  const int borderWidth = (smaller.width - 320 * smallerScale) / 2;
  ASSERT_GE(borderWidth, 8) << "no room for a window over the border";
  const XDisplay::Area over{smaller.left + borderWidth / 4, smaller.top + smaller.height / 3,
                            borderWidth / 2, smaller.height / 3};
  const Window cover = x_.makeWindow(over, 0xffffff);
  x_.show(cover);
  EXPECT_TRUE(waitUntil([&] {
    return x_.screen().at(over.left + over.width / 2, over.top + over.height / 2) ==
           Rgb{255, 255, 255};
  })) << "the window over the border was not seen";
  x_.destroy(cover);
  EXPECT_TRUE(titleShown(smaller, smallerScale)) << "after the uncovering: " << described();

  closeWindow();
  EXPECT_EQ(game->waitForExit(), 0);
}

// A close request at any moment ends the program with status 0: each case
// starts the game, waits for its moment, asks the window to close and waits
// for the program's end.
enum class Moment { WindowAppears, Title, OpeningWipe, Level };
struct When {
  const char* what;
  Moment moment;
};

class ClosingFixture : public WindowFixture {
 protected:
  void closeAt(const When& c, const std::map<int64_t, Surface16>& frames) {
    SCOPED_TRACE(c.what);
    const ProcessTempFile audioFile("window_close.raw");
    const std::string& audio = audioFile.path;
    auto game = start(4, audio);
    ASSERT_TRUE(window_) << "the game window did not appear";
    OnScreen seen;
    if (c.moment != Moment::WindowAppears) {
      ASSERT_TRUE(waitForPicture(frames.at(kTitleFrame), seen)) << "the title did not appear";
    }
    if (c.moment == Moment::OpeningWipe || c.moment == Moment::Level) {
      ASSERT_TRUE(tapKey("Return"));
    }
    if (c.moment == Moment::OpeningWipe) {
      ASSERT_TRUE(waitForChangeFrom(frames.at(kTitleFrame))) << "the title stayed";
    }
    if (c.moment == Moment::Level) {
      ASSERT_TRUE(waitForPicture(frames.at(kLevelFrame), seen)) << "the level did not appear";
    }
    closeWindow();
    expectEndAfterClose(*game);
  }

  // The game takes a close in its first frame (or the next, after the
  // window's first exposure): it ends before or soon after its first
  // picture. Until it shows one it is still starting, which a busy machine
  // can make last far beyond the time the game is given to end; a game that
  // shows a picture and then runs on past that time has lost the close.
  void expectEndAfterClose(GameProcess& game) {
    const bool shown = waitUntil(
        [&] {
          if (game.hasEnded()) return true;
          const std::vector<uint16_t> picture = findGame(x_.screen()).game;
          return std::any_of(picture.begin(), picture.end(), [](uint16_t p) { return p != 0; });
        },
        kStartingDeadlineMs);
    if (!shown) {
      ADD_FAILURE() << game.command() << " has neither drawn a picture nor ended "
                    << kStartingDeadlineMs / 1000 << " s after the close: still starting";
      return;
    }
    const std::optional<int> status = game.waitForExit();
    EXPECT_EQ(status, 0) << (status ? "" : "the close was lost: the game drew and ran on");
  }

  // How long a game may take to start on a busy machine (its first picture).
  static constexpr int kStartingDeadlineMs = 180000;
};

class ClosingTest : public ClosingFixture, public ::testing::WithParamInterface<ServerCase> {
 protected:
  void SetUp() override { startServer(GetParam()); }
};
INSTANTIATE_TEST_SUITE_P(Servers, ClosingTest, ::testing::ValuesIn(kServerCases), serverCaseName);

// Tried several times: the request once went to a first window that SDL
// replaced when the renderer came, and was lost.
TEST_P(ClosingTest, AsSoonAsTheWindowAppearsEndsTheProgramCleanly) {
  for (int time = 1; time <= 5; ++time) {
    SCOPED_TRACE("time " + std::to_string(time));
    closeAt({"as soon as the window appears", Moment::WindowAppears}, {});
  }
}

using ClosingLaterTest = ClosingFixture;

TEST_F(ClosingLaterTest, AtTheTitleDuringTheWipeAndInALevelEndsTheProgramCleanly) {
  const std::map<int64_t, Surface16> frames =
      headlessFrames(4, kMenuKeys, {kTitleFrame, kLevelFrame});
  for (const When& c : {When{"at the title", Moment::Title},
                        When{"during the wipe into the level", Moment::OpeningWipe},
                        When{"in a level", Moment::Level}})
    closeAt(c, frames);
}

// Another program's window of the game's name, there before the game's own
// (another game on the same display): the test finds and closes its own
// game's window, and the other is left alone.
TEST_F(ClosingLaterTest, AnotherWindowOfTheGamesNameIsLeftAlone) {
  const Window other = x_.makeWindow({0, 0, 64, 64}, 0x00ff00);
  x_.name(other, "Veskaroo");
  x_.show(other);
  ASSERT_TRUE(waitUntil([&] { return x_.findWindow("Veskaroo").has_value(); }));
  closeAt({"with another window of its name", Moment::WindowAppears}, {});
  EXPECT_NE(window_, other) << "the other window was taken for the game's";
  EXPECT_EQ(x_.findWindow("Veskaroo"), other) << "the other window is there still";
}

using NoSoundDeviceTest = WindowFixture;

TEST_F(NoSoundDeviceTest, TheGamePlaysSilentlyAndSaysSoOnce) {
  const ProcessTempFile errorsFile("window_nosound.txt");
  const std::string& errors = errorsFile.path;
  const std::map<int64_t, Surface16> frames =
      headlessFrames(5, kMenuKeys, {kTitleFrame, kLevelFrame});
  auto game = start(5, "", errors);
  ASSERT_TRUE(window_);
  OnScreen seen;
  ASSERT_TRUE(waitForPicture(frames.at(kTitleFrame), seen)) << "the title did not appear";
  ASSERT_TRUE(tapKey("Return"));
  ASSERT_TRUE(waitForPicture(frames.at(kLevelFrame), seen)) << "the level did not appear";
  EXPECT_TRUE(seen.wholePixels);
  closeWindow();
  EXPECT_EQ(game->waitForExit(), 0);
  std::ifstream in(errors);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // With why: the setting names no driver SDL has.
  const std::string said =
      "no sound device could be opened (SDL_AUDIODRIVER=\"none-at-all\" names no audio driver SDL "
      "has here: ";
  const size_t at = text.find(said);
  ASSERT_NE(at, std::string::npos) << text;
  EXPECT_EQ(at, text.rfind(said)) << "said once: " << text;
  const std::string line = text.substr(at, text.find('\n', at) - at);
  EXPECT_TRUE(line.ends_with("): the game plays silently")) << line;
}

// Runs the program with the environment additions, which keep it from
// showing a window, and expects it to end with status 1, its last two lines
// on stderr the one that holds `said` and the game's own text; `notSaid`
// appears nowhere.
void expectSaysWhyAndEnds(const char* what, const std::string& display,
                          const std::vector<std::string>& env, const std::string& said,
                          const std::string& notSaid) {
  const ProcessTempFile errorsFile("window_nowindow.txt");
  const std::string& errors = errorsFile.path;
  GameProcess game(display, {GameProgram(), "--seed", "1"}, env, errors);
  ASSERT_TRUE(game.started()) << what;
  EXPECT_EQ(game.waitForExit(), 1) << what;
  std::ifstream in(errors);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t at = text.find(said);
  ASSERT_NE(at, std::string::npos) << what << ": " << text;
  const size_t end = text.find('\n', at);
  EXPECT_EQ(text.substr(end + 1), "Game Window could not be created\n") << what << ": " << text;
  EXPECT_EQ(text.find(notSaid), std::string::npos) << what << ": " << text;
}

// With no display to reach, SDL would fall back to a driver without a screen
// and the game would run unseen: it says why and ends at once instead.
TEST(WithoutADisplay, TheProgramSaysWhyAndEndsWithStatusOne) {
  // A display number the test holds with nothing answering there.
  const vesk::test::DisplayClaim refusing = vesk::test::DisplayClaim::Free();
  ASSERT_TRUE(refusing.held()) << "no display number is free to hold";
  const std::string bogus = refusing.display();
  struct Case {
    const char* what;
    std::string display;  // "DISPLAY" alone: not set
    std::string said;
  };
  const Case cases[] = {
      {"DISPLAY not set", "DISPLAY", "no display could be reached (DISPLAY is not set)"},
      {"DISPLAY naming no server", "DISPLAY=" + bogus,
       "no display could be reached (DISPLAY=\"" + bogus + "\")"},
  };
  for (const Case& c : cases)
    expectSaysWhyAndEnds(c.what, "",
                         {c.display, "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER=dummy"},
                         c.said, "the game window cannot be opened");
}

// On a display that is there, a video driver that SDL does not have is said
// as such, with those it has: the display is not to blame.
TEST(WithAVideoDriverSdlHasNot, TheProgramNamesThoseItHasAndEndsWithStatusOne) {
  const XServer server;
  ASSERT_TRUE(server.started()) << server.why();
  expectSaysWhyAndEnds(
      "SDL_VIDEODRIVER=bogus", server.display(), {"SDL_VIDEODRIVER=bogus", "SDL_AUDIODRIVER=dummy"},
      "SDL_VIDEODRIVER=\"bogus\" names no video driver SDL has here: x11, ", "no display");
}

}  // namespace
}  // namespace vesk::game::test

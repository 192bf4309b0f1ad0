/*
 * Drives Display through a FakeScreen whose modes set decides which display modes succeed, whose
 * failing set makes named setup steps fail, and whose log records each mode try, setup step and
 * present. Each test calls Init with a width, a height, a bits value passed by reference that Init
 * may lower, and a fullscreen flag. It then checks the logged tries, the bits left behind, the
 * game-area offset and what Init wrote to stderr. The later tests go on to Flip, the fills and
 * PresentRect on the buffers Init made.
 */
#include "engine/runtime/Display.h"

#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

using Mode = std::tuple<int32_t, int32_t, int32_t>;

// One Init scenario: the asked size and bits, the modes the fake screen accepts, the mode lines
// expected in the log in order, whether Init succeeds, and the bits and game-area offset expected
// afterwards.
struct LadderCase {
  const char* name;
  int32_t width, height, bits;
  std::set<Mode> modes;
  std::vector<std::string> tries;
  bool ok;
  int32_t bitsAfter, areax, areay;
};

// The ladder is the asked size at the asked bits, then at 8 bits unless 8 was asked, then, for a
// 320 x 240 request only, 640 x 480 at 16 and at 8 with the game centred: (640 - 320) / 2 = 160
// and (480 - 240) / 2 = 120. The "none" case shows that bits and offsets keep the values of the
// last try even when Init fails.
TEST(Display, ModeFallBacksInOrder) {
  const LadderCase cases[] = {
      {"own mode", 320, 240, 16, {{320, 240, 16}}, {"mode 320x240x16"}, true, 16, 0, 0},
      {"8 bits",
       320,
       240,
       16,
       {{320, 240, 8}},
       {"mode 320x240x16", "mode 320x240x8"},
       true,
       8,
       0,
       0},
      {"640 x 480 at 16",
       320,
       240,
       16,
       {{640, 480, 16}},
       {"mode 320x240x16", "mode 320x240x8", "mode 640x480x16"},
       true,
       16,
       160,
       120},
      {"640 x 480 at 8",
       320,
       240,
       16,
       {{640, 480, 8}},
       {"mode 320x240x16", "mode 320x240x8", "mode 640x480x16", "mode 640x480x8"},
       true,
       8,
       160,
       120},
      {"none",
       320,
       240,
       16,
       {},
       {"mode 320x240x16", "mode 320x240x8", "mode 640x480x16", "mode 640x480x8"},
       false,
       8,
       160,
       120},
      {"8 bits asked: no 8-bit retry",
       320,
       240,
       8,
       {{640, 480, 8}},
       {"mode 320x240x8", "mode 640x480x8"},
       true,
       8,
       160,
       120},
      {"large: no 640 x 480 fall-back",
       640,
       480,
       16,
       {{640, 480, 8}},
       {"mode 640x480x16", "mode 640x480x8"},
       true,
       8,
       0,
       0},
      {"larger fails",
       800,
       600,
       16,
       {{640, 480, 16}},
       {"mode 800x600x16", "mode 800x600x8"},
       false,
       8,
       0,
       0},
  };
  for (const LadderCase& c : cases) {
    FakeScreen screen;
    screen.modes = c.modes;
    Display display(screen);
    int32_t bits = c.bits;
    testing::internal::CaptureStderr();
    EXPECT_EQ(display.Init(c.width, c.height, bits, true), c.ok) << c.name;
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> tries;
    // rfind with position 0 only matches at the start, so this keeps just the mode tries and drops
    // every other logged step.
    for (const std::string& line : screen.log)
      if (line.rfind("mode ", 0) == 0) tries.push_back(line);
    EXPECT_EQ(tries, c.tries) << c.name;
    EXPECT_EQ(bits, c.bitsAfter) << c.name;
    EXPECT_EQ(display.gameareax(), c.areax) << c.name;
    EXPECT_EQ(display.gameareay(), c.areay) << c.name;
    // The mode-failure message must appear exactly when Init fails, since every failing case here
    // fails on the mode ladder.
    EXPECT_EQ(err.find("IDirectDraw_SetDisplayMode failed") != std::string::npos, !c.ok)
        << c.name << err;
    if (c.ok) {
      // Each succeeding case accepts a single mode, so the back buffer's width must be that mode's
      // width, e.g. 640 in the fall-back cases.
      EXPECT_EQ(display.back().width(), std::get<0>(*c.modes.begin())) << c.name;
    }
  }
}

TEST(Display, EachFailedStepShowsItsMessageAndClosesTheWindow) {
  const std::pair<DisplayStep, const char*> cases[] = {
      {DisplayStep::CreateDevice, "DirectDrawCreate failed"},
      {DisplayStep::CooperativeLevel, "IDirectDraw_SetCooperativeLevel failed"},
      {DisplayStep::FrontSurface, "IDirectDraw_CreateSurface failed (lpDDSFront)"},
      {DisplayStep::CreateClipper, "IDirectDraw_CreateClipper failed"},
      {DisplayStep::ClipperWindow, "IDirectDrawClipper_SetHWnd failed"},
      {DisplayStep::ClipperOnFront, "IDirectDrawClipper_SetClipper failed"},
      {DisplayStep::BackBuffer, "IDirectDrawSurface_GetAttachedSurface failed"},
      {DisplayStep::Palette, "DDMakeDefaultPalette failed"},
  };
  // For each step made to fail, Init must print only that step's message and a newline, and its
  // last device call must close the window.
  for (const auto& [step, message] : cases) {
    FakeScreen screen;
    screen.failing = {step};
    Display display(screen);
    int32_t bits = 8;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(display.Init(320, 240, bits, true)) << message;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(message) + "\n");
    EXPECT_EQ(screen.log.back(), "close window") << message;
    EXPECT_FALSE(display.ready());
  }
}

// In windowed mode Init succeeds even with the palette step set to fail, so that step is never
// reached. No mode line and no "cursor off" appear in the log, and the game area stays at offset
// 0.
TEST(Display, WindowedSetsNoModeAndMakesNoPalette) {
  FakeScreen screen;
  screen.failing = {DisplayStep::Palette};
  Display display(screen);
  int32_t bits = 8;
  ASSERT_TRUE(display.Init(320, 240, bits, false));
  for (const std::string& line : screen.log) {
    EXPECT_NE(line.rfind("mode", 0), 0u) << line;
    EXPECT_NE(line, "cursor off");
  }
  EXPECT_EQ(display.gameareax(), 0);
  // The same Display is initialised again. A windowed back-buffer failure prints its own lpDDSBack
  // message rather than the fullscreen BackBuffer one.
  screen.failing = {DisplayStep::BackBuffer};
  testing::internal::CaptureStderr();
  EXPECT_FALSE(display.Init(320, 240, bits, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "IDirectDrawClipper_CreateSurface failed (lpDDSBack)\n");
}

TEST(Display, AtSixteenBitsNoPaletteStep) {
  for (int32_t asked : {16, 8}) {
    FakeScreen screen;
    Display display(screen);
    int32_t bits = asked;
    ASSERT_TRUE(display.Init(320, 240, bits, true));
    // The palette step is logged as "step " plus the enum's integer value. It must appear once at
    // 8 bits and never at 16.
    const bool palette =
        std::count(screen.log.begin(), screen.log.end(),
                   "step " + std::to_string(static_cast<int>(DisplayStep::Palette))) == 1;
    EXPECT_EQ(palette, asked == 8) << asked;
  }
}

TEST(Display, FlipSwapsTheBuffersAndFillsLandInTheGameArea) {
  FakeScreen screen;
  screen.modes = {{640, 480, 16}};
  Display display(screen);
  int32_t bits = 16;
  // 320 x 240 is only offered as 640 x 480, so the game area covers x 160 to 479 and y 120 to 359.
  // The probes below sit just outside and just inside both corners.
  ASSERT_TRUE(display.Init(320, 240, bits, true));
  display.FillGameArea(0x1234);
  EXPECT_EQ(display.back().at(159, 119), 0);
  EXPECT_EQ(display.back().at(160, 120), 0x1234);
  EXPECT_EQ(display.back().at(479, 359), 0x1234);
  EXPECT_EQ(display.back().at(480, 360), 0);
  display.Flip();
  EXPECT_EQ(screen.presents, 1);
  EXPECT_EQ(screen.shown.at(160, 120), 0x1234);
  EXPECT_EQ(display.back().at(160, 120), 0);  // the old front is the new back
  // With true, the fill targets the front buffer in game-area coordinates: (0, 0, 10, 10) blacks
  // screen pixels 160 to 169 by 120 to 129, so (170, 130) keeps 0x1234.
  display.FillRectBlack(true, {0, 0, 10, 10});
  EXPECT_EQ(display.front().at(165, 125), 0);
  EXPECT_EQ(display.front().at(170, 130), 0x1234);
  // The fill goes to the back buffer. PresentRect (5, 5, 6, 6) copies only screen pixel (165, 125)
  // to the front, so (166, 125) stays black, and it counts as a second present.
  display.FillGameArea(0x0F0F);
  display.PresentRect({5, 5, 6, 6});
  EXPECT_EQ(display.front().at(165, 125), 0x0F0F);
  EXPECT_EQ(display.front().at(166, 125), 0);
  EXPECT_EQ(screen.presents, 2);
}

}  // namespace
}  // namespace vesk::test

#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

TEST(GameWindow, CreationSetsUpDisplayThenSound) {
  DeviceWorld w;
  EXPECT_EQ(w.rt().WinCreateGameWindow(320, 240, 16, 1), 1);
  EXPECT_EQ(w.state().gamewidth, 320);
  EXPECT_EQ(w.state().bitsperpixel, 16);
  EXPECT_EQ(w.screen.log.front(), "window 320x240 full");
  EXPECT_EQ(w.screen.presents, 1);  // the one flip that blacks both buffers
  EXPECT_EQ(w.sound.log, std::vector<std::string>{"open"});
  EXPECT_EQ(w.backend->SoundEnabled(), true);
  EXPECT_TRUE(w.backend->display().ready());
  EXPECT_EQ(w.fatals, 0);
}

TEST(GameWindow, AFailedDisplayIsFatal) {
  DeviceWorld w;
  w.screen.modes.clear();
  testing::internal::CaptureStderr();
  EXPECT_EQ(w.rt().WinCreateGameWindow(320, 240, 16, 1), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "IDirectDraw_SetDisplayMode failed\n");
  EXPECT_EQ(w.fatals, 1);
  EXPECT_TRUE(w.sound.log.empty());
}

TEST(GameWindow, AFallBackLowersTheDepth) {
  DeviceWorld w;
  w.screen.modes = {{320, 240, 8}};
  EXPECT_EQ(w.rt().WinCreateGameWindow(320, 240, 16, 1), 1);
  EXPECT_EQ(w.state().bitsperpixel, 8);
}

TEST(GameWindow, MessagesBecomeWindowMessages) {
  DeviceWorld w;
  w.screen.messages = {{ScreenMessage::Kind::KeyPressed, 37, true},
                       {ScreenMessage::Kind::KeyReleased, 37, false},
                       {ScreenMessage::Kind::Close, 0, false},
                       {ScreenMessage::Kind::Paint, 0, false}};
  const WindowMessage::Kind kinds[] = {WindowMessage::Kind::KeyPressed,
                                       WindowMessage::Kind::KeyReleased, WindowMessage::Kind::Close,
                                       WindowMessage::Kind::Paint};
  for (WindowMessage::Kind k : kinds) {
    const auto m = w.backend->TakeMessage();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->kind, k);
  }
  EXPECT_FALSE(w.backend->TakeMessage());
}

TEST(GameWindow, DestroyReleasesMusicSoundDisplayAndShowsTheCursor) {
  DeviceWorld w;
  w.Open();
  w.screen.log.clear();
  w.sound.log.clear();
  Internals(w.rt()).GameWindowProc({WindowMessage::Kind::Destroy, 0});
  EXPECT_EQ(w.music.commands, std::vector<std::string>{"close all"});
  EXPECT_EQ(w.sound.log, std::vector<std::string>{"close"});
  EXPECT_EQ(w.screen.log, (std::vector<std::string>{"release display", "cursor on"}));
  EXPECT_EQ(w.backend->SoundEnabled(), false);
  EXPECT_FALSE(w.backend->display().ready());
}

}  // namespace
}  // namespace vesk::test

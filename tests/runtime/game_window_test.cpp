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
  w.screen.messages = {{ScreenMessage::Kind::KeyPressed, 37, false},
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

// Repeats that came while the frames were busy are one message: a level takes
// it in one frame, and an object that asks for repeats still gets a key-down
// for each of them. Repeats waiting when the key is let go go with the release.
TEST(GameWindow, RepeatsWaitingForOneKeyAreTakenInOneFrame) {
  struct Case {
    const char* name;
    bool keyrepeat;
    size_t keydownsFirst, keydownsLast;  // after the first frame, after the last
  };
  for (const Case c : {Case{"asks for repeats", true, 51, 82}, Case{"does not", false, 1, 2}}) {
    DeviceWorld w;
    w.world.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords r = Rec(5, 50, 50);
    r[rw::Options] = OptGetKeys | (c.keyrepeat ? OptKeyRepeat : 0);
    w.world.Spawn(r);
    // A press with 50 repeats folded in, then the key's release.
    w.screen.messages.push_back({ScreenMessage::Kind::KeyPressed, 37, false});
    for (int i = 0; i < 50; ++i)
      w.screen.messages.push_back({ScreenMessage::Kind::KeyPressed, 37, true});
    w.screen.messages.push_back({ScreenMessage::Kind::KeyReleased, 37, false});
    w.rt().BeginLevel();
    ASSERT_TRUE(w.rt().PlayFrame());
    EXPECT_EQ(w.world.Events(EvObjectKeyDown).size(), c.keydownsFirst) << c.name;
    EXPECT_EQ(w.state().keyheld[KeyLeft], 1) << c.name;
    ASSERT_TRUE(w.rt().PlayFrame());
    EXPECT_EQ(w.world.Events(EvObjectKeyUp).size(), 1u) << c.name;
    EXPECT_EQ(w.state().keyheld[KeyLeft], 0) << c.name;
    // 30 repeats of a key held since, then its release: one frame for all,
    // the repeats' key-downs before the key-up.
    w.screen.messages.push_back({ScreenMessage::Kind::KeyPressed, 37, false});
    ASSERT_TRUE(w.rt().PlayFrame());
    for (int i = 0; i < 30; ++i)
      w.screen.messages.push_back({ScreenMessage::Kind::KeyPressed, 37, true});
    w.screen.messages.push_back({ScreenMessage::Kind::KeyReleased, 37, false});
    ASSERT_TRUE(w.rt().PlayFrame());
    EXPECT_EQ(w.world.Events(EvObjectKeyDown).size(), c.keydownsLast) << c.name;
    EXPECT_EQ(w.world.Events(EvObjectKeyUp).size(), 2u) << c.name;
    EXPECT_EQ(w.state().keyheld[KeyLeft], 0) << c.name;
  }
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

/*
 * Feeds key messages straight to the game window procedure and checks the object key events that
 * follow. KeyWorld gives each test a 20 by 20 map and spawns type 5 objects at (50, 50) with the
 * chosen options and active flag. Key turns a press or release of a virtual key code into a window
 * message. The expectations read events back by kind through Events.
 */
#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

class KeyWorld : public testing::Test {
 protected:
  World w;
  void SetUp() override { w.Map(std::vector<std::string>(20, std::string(20, '.'))); }
  // Objects get ids in spawn order from 1, and those ids are the p2 the expectations compare.
  void Obj(int32_t options, bool active = true) {
    ObjectRecWords r = Rec(5, 50, 50);
    r[rw::Options] = options;
    r[rw::Active] = active ? 1 : 0;
    w.Spawn(r);
  }
  void Key(bool down, int32_t vk) {
    Internals(w.rt).GameWindowProc(
        {down ? WindowMessage::Kind::KeyPressed : WindowMessage::Kind::KeyReleased, vk});
  }
};

TEST_F(KeyWorld, HeldKeysRepeatOnlyForObjectsThatAskForIt) {
  Obj(OptGetKeys);
  Obj(OptGetKeys | OptKeyRepeat);
  Obj(0);                  // no keys
  Obj(OptGetKeys, false);  // inactive
  Key(true, 37);
  Key(true, 37);  // the system's repeat
  Key(true, 37);
  Key(false, 37);
  std::vector<int32_t> downs, ups;
  for (const auto& e : w.Events(EvObjectKeyDown)) downs.push_back(e.p2);
  for (const auto& e : w.Events(EvObjectKeyUp)) ups.push_back(e.p2);
  // Object 1 gets only the first press, while object 2 gets all three presses, repeats included.
  // Objects 3 and 4 get nothing, and each key-getting object gets one key-up.
  EXPECT_EQ(downs, (std::vector<int32_t>{1, 2, 2, 2}));
  EXPECT_EQ(ups, (std::vector<int32_t>{1, 2}));
  // The left arrow, 37, reaches the object as the game code KeyLeft in p3.
  EXPECT_EQ(w.Events(EvObjectKeyDown)[0], (CrossCallInfo{EvObjectKeyDown, 5, 1, KeyLeft}));
  EXPECT_EQ(w.Events(EvObjectKeyUp)[0], (CrossCallInfo{EvObjectKeyUp, 5, 1, KeyLeft}));
  EXPECT_EQ(w.rt.state().keyheld[KeyLeft], 0);
}

TEST_F(KeyWorld, KeysThatAreNotGameKeysDoNothing) {
  Obj(OptGetKeys);
  Key(true, 9);
  Key(false, 9);
  Key(false, 65);  // an up without a down
  EXPECT_TRUE(w.events.empty());
  for (uint8_t held : w.rt.state().keyheld) EXPECT_EQ(held, 0);
  // 65 lies in a pass-through range, so the object sees 65 itself.
  Key(true, 65);
  EXPECT_EQ(w.Events(EvObjectKeyDown), (std::vector<CrossCallInfo>{{EvObjectKeyDown, 5, 1, 65}}));
}

TEST_F(KeyWorld, EscapeEndsTheLevelOnlyWithEscQuitAndIsStillDelivered) {
  for (const bool escquit : {false, true}) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords r = Rec(5, 50, 50);
    r[rw::Options] = OptGetKeys;
    world.Spawn(r);
    world.rt.state().escquit = escquit;
    world.rt.state().running = true;
    Internals(world.rt).GameWindowProc({WindowMessage::Kind::KeyPressed, 27});
    // running stays true unless escquit is set, and the key-down is delivered either way.
    EXPECT_EQ(world.rt.state().running, !escquit);
    EXPECT_EQ(world.Events(EvObjectKeyDown),
              (std::vector<CrossCallInfo>{{EvObjectKeyDown, 5, 1, KeyEscape}}));
  }
}

TEST_F(KeyWorld, KeyScrollComesAfterTheObjectsAndSetsTheDrift) {
  Obj(OptGetKeys);
  w.rt.state().keyscroll = 1;
  w.rt.state().autoscrolldx = 2;
  w.hooks[EvKeyScroll] = [](const CrossCallInfo&) {};
  Key(true, 39);
  // The object's key-down comes first, then EvKeyScroll carrying the game key and the current
  // autoscrolldx.
  ASSERT_EQ(w.events.size(), 2u);
  EXPECT_EQ(w.events[0].code, EvObjectKeyDown);
  EXPECT_EQ(w.events[1], (CrossCallInfo{EvKeyScroll, KeyRight, 2, 0}));
  EXPECT_EQ(w.rt.state().autoscrolldx, 2);  // the reply (here the same drift) becomes the drift
  // Handling the key scroll also sets both view speeds to 8.
  EXPECT_EQ(w.rt.state().viewspeedx, 8);
  EXPECT_EQ(w.rt.state().viewspeedy, 8);
  w.rt.state().keyscroll = 2;  // only exactly 1 scrolls
  Key(true, 40);
  EXPECT_EQ(w.Events(EvKeyScroll).size(), 1u);
}

}  // namespace
}  // namespace vesk::test

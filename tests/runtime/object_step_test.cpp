/*
 * These tests check one StepObjects pass over the object list. They cover fixed-point movement and
 * its rounding, skipmove and negative timers, an object's own animation, forgetting objects beyond
 * the view margin, screen-fixed objects and the order in which events and init requests are
 * handled. Each test maps a World with empty cells, spawns objects from record words, steps once
 * or more, and then reads object fields and the events counted per code. Handlers placed in hooks
 * run when their event fires and can write records back. That is how the tests see what the step
 * does after a handler has changed an object.
 */
#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

// A 100 x 100 map of empty 20 x 16 cells, the view at (400, 320).
class Step : public testing::Test {
 protected:
  // One world per test; the cases that need a clean world for each row build their own instead.
  World w;
  void SetUp() override {
    w.Map(std::vector<std::string>(100, std::string(100, '.')));
    w.rt.WinSetViewPosition(400, 320, 0);
  }
  // Spawns a type 5 object at (x, y) from the fixture's default record.
  ObjectEntry& At(int32_t x, int32_t y) { return w.Spawn(Rec(5, x, y)); }
};

// Fixed point is 256 to the pixel, so x 500 is 128000. For example, speed 300 with slowdown 100
// ends at 200, and 128200 / 256 = 500.78 rounds to 501. A negative slowdown scales the speed
// instead: 300 becomes 150 and -3 becomes -1. A slowdown that would cross zero stops at 0.
// Maxspeed 512 clamps both 700 and -700.
TEST_F(Step, MovementInFixedPoint) {
  struct Case {
    int32_t speed, accel, slowdown, maxspeed;
    int32_t speedafter, posafter;  // x starts at 500 (fixed 128000)
  };
  const Case cases[] = {
      {300, 0, 100, Int32Max, 200, 501},  // 128200 -> 500.78 -> 501
      {300, 0, -128, Int32Max, 150, 501},
      {-50, 0, 100, Int32Max, 0, 500},
      {-3, 0, -128, Int32Max, -1, 500},
      {700, 0, 0, 512, 512, 502},
      {-700, 0, 0, 512, -512, 498},
      {10, 5, 0, Int32Max, 15, 500},
      {127, 0, 0, Int32Max, 127, 500},    // 128127: rounds down
      {128, 0, 0, Int32Max, 128, 501},    // 128128: a half rounds up
      {-128, 0, 0, Int32Max, -128, 500},  // 127872 + 128 = 128000: 500
      {-129, 0, 0, Int32Max, -129, 499},
      {Int32Max, 1000, 0, Int32Max, Int32Max, 8388608},  // saturates, never wraps
      {Int32Min, -1000, Int32Min, Int32Max, Int32Max, 8388608},
  };
  for (const Case& c : cases) {
    // A fresh world per case, so no object from an earlier row is stepped again.
    World world;
    world.Map(std::vector<std::string>(100, std::string(100, '.')));
    ObjectRecWords r = Rec(5, 500, 100);
    r[rw::SpeedX] = c.speed;
    r[rw::AccelX] = c.accel;
    r[rw::SlowdownX] = c.slowdown;
    r[rw::MaxSpeedX] = c.maxspeed;
    // A forget distance this large keeps the object in the list although no view is set here.
    r[rw::ForgetX] = 1000000;
    ObjectEntry& o = world.Spawn(r);
    Internals(world.rt).StepObjects();
    EXPECT_EQ(o.speedx, c.speedafter) << c.speed << " " << c.slowdown;
    EXPECT_EQ(o.posx, c.posafter) << c.speed << " " << c.slowdown;
    // oldx holds the position from before the step's move.
    EXPECT_EQ(o.oldx, 500);
  }
}

TEST_F(Step, NegativePositionsRoundHalvesUp) {
  struct Case {
    int32_t fix, pos;
  };
  for (const Case c : {Case{383, 1}, Case{384, 2}, Case{-129, -1}, Case{-128, 0}}) {
    World world;
    world.Map(std::vector<std::string>(10, std::string(10, '.')));
    ObjectEntry& o = world.Spawn(Rec(5, 0, 0));
    o.speedx = c.fix;
    Internals(world.rt).StepObjects();
    EXPECT_EQ(o.posx, c.pos) << c.fix;
  }
}

TEST_F(Step, SkipMoveCountsDownBeforeMoveEvents) {
  ObjectEntry& o = At(500, 400);
  // With skipmove 2 the first two steps raise no move event; the third and fourth raise one each.
  o.skipmove = 2;
  std::vector<size_t> moves;
  for (int i = 0; i < 4; ++i) {
    Internals(w.rt).StepObjects();
    moves.push_back(w.Events(EvObjectMove).size());
  }
  EXPECT_EQ(moves, (std::vector<size_t>{0, 0, 1, 2}));
  // A negative skipmove suppresses the move event: the count stays at 2.
  o.skipmove = -1;
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.Events(EvObjectMove).size(), 2u);
}

// A timer of -3 fires its event on the third step and ends at 1. SpeedX 256 is a pixel a step.
// Without the hold option the object moves every step; with OptHoldWhileNegative it stays at 100
// until the timer has fired.
TEST_F(Step, NegativeTimerFiresAndHoldsTheObject) {
  for (const bool hold : {false, true}) {
    World world;
    world.Map(std::vector<std::string>(100, std::string(100, '.')));
    ObjectRecWords r = Rec(5, 100, 100);
    r[rw::Timer] = -3;
    r[rw::SpeedX] = 256;
    r[rw::Options] = hold ? OptHoldWhileNegative : 0;
    ObjectEntry& o = world.Spawn(r);
    std::vector<int32_t> xs;
    std::vector<size_t> timers;
    for (int i = 0; i < 4; ++i) {
      Internals(world.rt).StepObjects();
      xs.push_back(o.posx);
      timers.push_back(world.Events(EvObjectFrameTimer).size());
    }
    EXPECT_EQ(timers, (std::vector<size_t>{0, 0, 1, 1}));
    EXPECT_EQ(o.timer, 1);
    if (hold) {
      EXPECT_EQ(xs, (std::vector<int32_t>{100, 100, 100, 101}));
    } else {
      EXPECT_EQ(xs, (std::vector<int32_t>{101, 102, 103, 104}));
    }
  }
}

// Sprite word (1 << 16) | 9 is slot 1 with animation 9. The end event comes on the fifth step. The
// hook writes the record back after the end, and that restarts the animation, which ends again on
// the tenth step.
TEST_F(Step, OwnAnimationEndsWithAnEventAndRestartsOnWriteBack) {
  w.rt.state().devices.animations.push_back({9, 1, {{1, 2}, {2, 3}}, 0, 2, 0});
  ObjectRecWords r = Rec(5, 500, 400);
  r[rw::Sprite] = (1 << 16) | 9;
  w.Spawn(r);
  // the logic side writes the record back as it read it
  w.hooks[EvObjectAnimation] = [&](const CrossCallInfo& e) {
    // The word is unchanged, but the end event has cleared lastanimation, so the write-back counts
    // as a new animation.
    w.rt.WinSetObjectRec(e.p2, w.rt.WinGetObjectRec(e.p2, 0).words, 0);
  };
  std::vector<size_t> ends;
  for (int i = 0; i < 10; ++i) {
    Internals(w.rt).StepObjects();
    ends.push_back(w.Events(EvObjectAnimation).size());
  }
  EXPECT_EQ(ends, (std::vector<size_t>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2}));
  // The event carries type 5 and object id 1.
  EXPECT_EQ(w.Events(EvObjectAnimation)[0], (CrossCallInfo{EvObjectAnimation, 5, 1}));
}

// Animation 9 here loops, so the step neither advances the object's animpos nor raises an end
// event.
TEST_F(Step, LoopingAnimationsAreNotPlayedPerObject) {
  w.rt.state().devices.animations.push_back({9, 1, {{1, 1}}, 0, 1, 1});
  ObjectRecWords r = Rec(5, 500, 400);
  r[rw::Sprite] = 9;
  ObjectEntry& o = w.Spawn(r);
  for (int i = 0; i < 3; ++i) Internals(w.rt).StepObjects();
  EXPECT_TRUE(w.Events(EvObjectAnimation).empty());
  EXPECT_EQ(o.animpos, 0);
}

// The view is at (400, 320) with a 320 x 240 screen. An object stays while its box is within 120
// pixels across or 96 down of the screen. "Left at the edge" is x 270, whose right edge 280 is
// exactly 120 left of the view; x 269 is forgotten and raises EvObjectDone.
TEST_F(Step, ForgettingOnAllFourSides) {
  // forget 1 + margin 5 cells: 120 pixels across, 96 down; object 10 x 10
  struct Case {
    const char* what;
    int32_t x, y;
    bool stays;
  };
  const Case cases[] = {
      {"right at the edge", 400 + 320 + 120, 400, true},
      {"right beyond", 400 + 320 + 121, 400, false},
      {"left at the edge", 400 - 120 - 10, 400, true},
      {"left beyond", 400 - 120 - 11, 400, false},
      {"bottom at the edge", 500, 320 + 240 + 96, true},
      {"bottom beyond", 500, 320 + 240 + 97, false},
      {"top at the edge", 500, 320 - 96 - 10, true},
      {"top beyond", 500, 320 - 96 - 11, false},
  };
  for (const Case& c : cases) {
    World world;
    world.Map(std::vector<std::string>(100, std::string(100, '.')));
    world.rt.WinSetViewPosition(400, 320, 0);
    world.Spawn(Rec(5, c.x, c.y));
    Internals(world.rt).StepObjects();
    EXPECT_EQ(world.rt.state().objectlist.size(), c.stays ? 1u : 0u) << c.what;
    EXPECT_EQ(world.Events(EvObjectDone).size(), c.stays ? 0u : 1u) << c.what;
  }
}

// Even with SpeedX 512, two pixels a step, posx stays 10.
TEST_F(Step, ScreenFixedObjectsKeepTheirScreenPosition) {
  ObjectRecWords r = Rec(5, 10, 10);
  r[rw::Options] = OptScreenFixed;
  r[rw::SpeedX] = 512;
  ObjectEntry& o = w.Spawn(r);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posx, 10);
  EXPECT_EQ(o.posy, 10);
  // Moving the view neither shifts the object nor lets it be forgotten.
  w.rt.state().viewtargetx = 300;  // the view moves: the object stays on screen
  w.rt.state().viewspeedx = 50;
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posx, 10);
  EXPECT_EQ(w.rt.state().objectlist.size(), 1u);
}

// Two identical objects, ids 1 and 2. Their bounds let them collide, and each timer fires on the
// first step. The hook deactivates object 1 during its own move event. After that no collide or
// timer event names id 1, and object 1 alone gets EvObjectDone.
TEST_F(Step, AnObjectMadeInactiveByItsMoveTakesNoFurtherPart) {
  ObjectRecWords r = Rec(5, 500, 400);
  r[rw::Timer] = -1;
  r[rw::CollideBounds] = MapBoundsBit | 1;
  r[rw::OwnBounds] = 1;
  w.Spawn(r);
  w.Spawn(r);
  w.hooks[EvObjectMove] = [&](const CrossCallInfo& e) {
    if (e.p2 != 1) return;
    ObjectRecWords rec = w.rt.WinGetObjectRec(1, 0).words;
    rec[rw::Active] = 0;
    w.rt.WinSetObjectRec(1, rec, 0);
  };
  Internals(w.rt).StepObjects();
  for (int code : {EvObjectCollide, EvObjectFrameTimer}) {
    for (const auto& e : w.Events(code)) EXPECT_NE(e.p2, 1) << code;
  }
  EXPECT_EQ(w.Events(EvObjectDone), (std::vector<CrossCallInfo>{{EvObjectDone, 5, 1}}));
}

// Objects requested during object 1's move event are initialised in request order. A request made
// from inside an init handler is reached by the same pass, so three init events come from one
// step.
TEST_F(Step, RequestedObjectsAreInitialisedInTheThirdPassInListOrder) {
  w.Spawn(Rec(5, 500, 400));
  w.Type(6, Rec(6, 0, 0));
  w.hooks[EvObjectMove] = [&](const CrossCallInfo& e) {
    if (e.p2 != 1) return;
    w.rt.WinInitGameObject(6, 1, 510, 400);
    w.rt.WinInitGameObject(6, 2, 520, 400);
  };
  w.hooks[EvObjectInit] = [&](const CrossCallInfo& e) {
    if (e.p2 == 2) w.rt.WinInitGameObject(6, 3, 530, 400);  // reached by the same pass
  };
  Internals(w.rt).StepObjects();
  const auto inits = w.Events(EvObjectInit);
  ASSERT_EQ(inits.size(), 3u);
  EXPECT_EQ(inits[0], (CrossCallInfo{EvObjectInit, 6, 1, 2, 510, 400, 0}));
  EXPECT_EQ(inits[1], (CrossCallInfo{EvObjectInit, 6, 2, 3, 520, 400, 0}));
  EXPECT_EQ(inits[2], (CrossCallInfo{EvObjectInit, 6, 3, 4, 530, 400, 0}));
  // New and old objects alike start with no sub-pixel part and with oldx equal to posx.
  for (const ObjectEntry& o : w.rt.state().objectlist) {
    EXPECT_EQ(o.fixx, o.posx * 256);
    EXPECT_EQ(o.oldx, o.posx);
  }
}

// The first step gives fixx 500 * 256 + 100 = 128100, and posx stays 500. On the second step the
// hook writes PosX 600. fixx, oldx and oldfixx are then reset from that whole-pixel position, so
// the 100 sub-pixel units are lost.
TEST_F(Step, AHandlerThatMovesTheObjectDropsTheSubPixel) {
  ObjectRecWords r = Rec(5, 500, 400);
  r[rw::SpeedX] = 100;
  ObjectEntry& o = w.Spawn(r);
  Internals(w.rt).StepObjects();  // fixx 128100, posx 500: the move event left pos alone
  EXPECT_EQ(o.fixx, 128100);
  w.hooks[EvObjectMove] = [&](const CrossCallInfo&) {
    ObjectRecWords rec = w.rt.WinGetObjectRec(1, 0).words;
    rec[rw::PosX] = 600;
    w.rt.WinSetObjectRec(1, rec, 0);
  };
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posx, 600);
  EXPECT_EQ(o.fixx, 600 * 256);
  EXPECT_EQ(o.oldx, 600);
  EXPECT_EQ(o.oldfixx, 600 * 256);
}

}  // namespace
}  // namespace vesk::test

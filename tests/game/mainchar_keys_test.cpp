// The main character on the keys, by movement mode, and the user events it
// sends itself.
#include <gtest/gtest.h>

#include "tests/game/mainchar_fixture.h"

namespace vesk::game::test {
namespace {

// 0.2 × 256 = 51.2, which the runtime's fixed point holds as 51; the left arrow gives -51.
constexpr int32_t Push = 51;  // 0.2 pixel per frame per frame, in 1/256

// These are the sound requests as the driver describes them. A jump from land says only the first;
// a jump out of water says both.
const std::string JumpSound = "sound id=1 frequency=0 volume=8888 pan=0 delay=0";
const std::string WaterJumpSound = "sound id=2 frequency=0 volume=8888 pan=0 delay=0";

TEST(MainCharKeys, AnArrowStartsAWalkFromStandingAndKeepsEveryOtherMode) {
  for (const int32_t key : {KeyLeft, KeyRight}) {
    for (const MoveMode mode : AllModes) {
      MainCharUnit u;
      AnyState st = u.keydown(key, u.make(mode));
      // Only standing turns into walking. Jumping, falling, water and dead keep their mode and
      // sprite, yet they still take the push checked below.
      const MoveMode expected = mode == StandMode ? WalkMode : mode;
      EXPECT_EQ(mc(st).movemode, expected) << "key " << key << " " << mode;
      EXPECT_EQ(st.objrec.currentsprite, modeSprite(expected)) << "key " << key << " " << mode;
      EXPECT_EQ(rfx(st.objrec.acceleration.rx), key == KeyLeft ? -Push : Push);
      EXPECT_EQ(rfx(st.objrec.acceleration.ry), 32) << "gravity is the keys' business in no mode";
      EXPECT_TRUE(u.said().empty());
    }
  }
}

TEST(MainCharKeys, SpaceJumpsFromStandingWalkingAndWaterOnly) {
  for (const MoveMode mode : AllModes) {
    MainCharUnit u;
    AnyState st = u.keydown(KeySpace, u.make(mode));
    // A jump needs footing or water. From a jump, a fall or death, the speed stays 0 and no sound
    // is asked for.
    const bool jumps = mode == StandMode || mode == WalkMode || mode == WaterMode;
    EXPECT_EQ(mc(st).movemode, jumps ? JumpMode : mode) << mode;
    EXPECT_EQ(st.objrec.currentsprite, modeSprite(jumps ? JumpMode : mode)) << mode;
    // -4.35 × 256 = -1113.6, held as -1114, because make leaves the speed at zero.
    EXPECT_EQ(rfx(st.objrec.speed.ry), jumps ? -1114 : 0) << mode;
    EXPECT_EQ(u.said(GameRequest::Kind::Sound).size(), jumps ? (mode == WaterMode ? 2u : 1u) : 0u)
        << mode;
  }
}

TEST(MainCharKeys, ARunningJumpGoesHigherByAThirdOfTheRunningSpeed) {
  struct Run {
    double rx, ry;
    int32_t expected;  // in 1/256
  };
  // -4.35 - |rx| / 3 on top of the vertical speed it had.
  for (const Run& r :
       {Run{0.0, 0.0, -1114}, Run{1.5, 0.0, -1242}, Run{-2.0, 0.0, -1284}, Run{2.0, 0.5, -1156}}) {
    // Worked example: rx 1.5 gives -4.35 - 0.5 = -4.85, and × 256 = -1241.6, held as -1242. With
    // rx 2.0 and ry 0.5: -4.35 - 0.667 + 0.5 = -4.517, and × 256 ≈ -1156.
    MainCharUnit u;
    AnyState st = u.make(WalkMode);
    st.objrec.speed = {r.rx, r.ry};
    // back runs the speed set above through the runtime first, so the key sees it as the engine
    // would hold it.
    st = u.keydown(KeySpace, u.back(std::move(st)));
    EXPECT_EQ(rfx(st.objrec.speed.ry), r.expected) << r.rx;
    EXPECT_EQ(st.objrec.speed.rx, r.rx);
    EXPECT_EQ(u.said(), (std::vector<std::string>{JumpSound}));
  }
}

TEST(MainCharKeys, AJumpOutOfWaterRestoresTheLandSettingsAndSplashesAtTheFeet) {
  MainCharUnit u;
  // Landing on water switches to the water settings, among them a horizontal limit of 128 (0.5 a
  // frame). The assert makes sure the jump starts from those.
  AnyState st = u.collide(LandedOn, WaterCode, Other(WaterBound, {200, 120}), u.make(FallMode));
  ASSERT_EQ(rfx(st.objrec.maxspeed.rx), 128);
  // Drops the requests made by the fall into water, so only the jump's requests are compared.
  u.driver.clearRequests();
  const Point2 at = st.objrec.pos;
  st = u.keydown(KeySpace, std::move(st));
  EXPECT_EQ(mc(st).movemode, JumpMode);
  EXPECT_EQ(st.objrec.maxspeed, (RealXY{2.0, 6.0}));
  EXPECT_EQ(st.objrec.offset, (Point2{-2, -2}));
  // The splashes are placed from the position before the jump. y + 32 is the box's bottom, since
  // the box is 32 high.
  const std::string splash = " x=" + std::to_string(at.x) + " y=" + std::to_string(at.y + 32 - 11);
  EXPECT_EQ(u.said(),
            (std::vector<std::string>{
                JumpSound, WaterJumpSound, "object code=257 subcode=1" + splash,
                "object code=257 subcode=2" + splash, "object code=257 subcode=3" + splash}));
}

TEST(MainCharKeys, OtherKeysDoNothing) {
  // Each key goes down and then up. Neither event may change the record or the character state, or
  // ask anything of the engine.
  for (const int32_t key : {KeyUp, KeyDown, KeyEnter, KeyEscape, 65}) {
    MainCharUnit u;
    AnyState before = u.make(StandMode);
    AnyState st = u.keyup(key, u.keydown(key, before));
    EXPECT_EQ(st.objrec, before.objrec) << key;
    EXPECT_EQ(mc(st), mc(before)) << key;
    EXPECT_TRUE(u.said().empty());
  }
}

// The push of the arrows held, after a script of key events ('L' left down,
// 'l' left up, 'R' right down, 'r' right up).
int32_t pushAfter(const std::string& script, MoveMode mode = StandMode) {
  MainCharUnit u;
  AnyState st = u.make(mode);
  for (const char c : script) {
    // Any letter other than L or l stands for the right arrow.
    const int32_t key = (c == 'L' || c == 'l') ? KeyLeft : KeyRight;
    st = (c == 'L' || c == 'R') ? u.keydown(key, std::move(st)) : u.keyup(key, std::move(st));
  }
  return rfx(st.objrec.acceleration.rx);
}

TEST(MainCharKeys, ThePushIsTheSumOfTheArrowsHeld) {
  EXPECT_EQ(pushAfter("LR"), 0);
  // With both arrows held the sum is 0. Releasing right leaves the left's -51.
  EXPECT_EQ(pushAfter("LRr"), -Push);
  EXPECT_EQ(pushAfter("LRl"), Push);
  EXPECT_EQ(pushAfter("LRlr"), 0);
  EXPECT_EQ(pushAfter("RrRr"), 0);
  // While falling, the arrow pushes when held, and its release undoes that push.
  EXPECT_EQ(pushAfter("Ll", FallMode), 0);
}

// A key-up undoes only a key-down of the same arrow that this character saw:
// a key held through a level change or a restart, or pressed while it took
// no keys, is released without pushing it the other way.
TEST(MainCharKeys, AReleaseWithoutAPressSeenChangesNothing) {
  EXPECT_EQ(pushAfter("r"), 0);
  EXPECT_EQ(pushAfter("l"), 0);
  EXPECT_EQ(pushAfter("rR"), Push);   // pressed again afterwards: pushes as usual
  EXPECT_EQ(pushAfter("rRr"), 0);     // ... and ends when released
  EXPECT_EQ(pushAfter("Rrr"), 0);     // one press, one undo
  EXPECT_EQ(pushAfter("Lr"), -Push);  // the other arrow's release
  // L pushes -51. r is ignored because no R was seen. R brings the sum to 0, and l leaves +51.
  EXPECT_EQ(pushAfter("LrRl"), Push);
}

// Each key alone, and all of them one after the other.
TEST(MainCharKeys, TheTitleCharacterIgnoresEveryKey) {
  MainCharUnit u;
  const VeskObject& title = TitleMainCharObject();
  const AnyState before = u.make(StandMode);
  AnyState st = before;
  for (const int32_t key : {KeyLeft, KeyRight, KeySpace, KeyUp, KeyDown, KeyEnter}) {
    // The title's events are called without back, so the record is compared exactly as the events
    // return it.
    EXPECT_EQ(title.keyup(key, title.keydown(key, before)).objrec, before.objrec) << key;
    st = title.keyup(key, title.keydown(key, std::move(st)));
  }
  EXPECT_EQ(st.objrec, before.objrec);
  EXPECT_TRUE(u.said().empty());
}

// ---------------------------------------------------------------- user events

TEST(MainCharUserEvents, EndLevelSetsTheExitCodeAndAsksTheLevelToEnd) {
  MainCharUnit u;
  // The exit code travels in the first parameter, packed by exitCodeWord. The level ends through
  // quit, not through game over.
  AnyState st = u.userevent(EndLevelEvent, exitCodeWord(ExitDied), u.make());
  EXPECT_EQ(st.gamestate.gamestate.exitcode, ExitDied);
  EXPECT_TRUE(st.gamestate.gamestate.quit);
  EXPECT_FALSE(st.gamestate.gamestate.gameover);
}

TEST(MainCharUserEvents, GameOverShowsGameOver) {
  MainCharUnit u;
  AnyState st = u.userevent(GameOverEvent, 0, u.make());
  EXPECT_TRUE(st.gamestate.gamestate.gameover);
  EXPECT_FALSE(st.gamestate.gamestate.quit);
}

TEST(MainCharUserEvents, BlinkOffEndsTheBlinking) {
  MainCharUnit u;
  AnyState st = u.make();
  st.objrec.displayoptions.blink = true;
  st = u.userevent(BlinkOffEvent, 0, std::move(st));
  EXPECT_FALSE(st.objrec.displayoptions.blink);
}

TEST(MainCharUserEvents, StopHoldsTheCharacterWhereItIsWithoutGravity) {
  MainCharUnit u;
  AnyState st = u.make(DeadMode);
  st.objrec.speed = {1.0, 2.5};
  // Gravity is cleared too, so after Stop the runtime adds nothing and the character stays where
  // it is.
  st.objrec.acceleration = {0.2, 1.0 / 24.0};
  st = u.userevent(StopEvent, 0, std::move(st));
  EXPECT_EQ(st.objrec.speed, (RealXY{}));
  EXPECT_EQ(st.objrec.acceleration, (RealXY{}));
}

TEST(MainCharUserEvents, LeaveTheCharacterStateAsItIsAndIgnoreOtherEvents) {
  MainCharUnit u;
  for (const int32_t e :
       {EndLevelEvent, GameOverEvent, BlinkOffEvent, StopEvent, HealthEvent, 0, 3, 99}) {
    AnyState before = u.make(FallMode);
    // Non-default values, so that a reset of either one would show.
    mc(before).enemynote = 2;
    mc(before).health = 1;
    AnyState st = u.userevent(e, 1, before);
    EXPECT_EQ(mc(st), mc(before)) << e;
    if (e == HealthEvent || e == 0 || e == 3 || e == 99) {
      EXPECT_EQ(st.objrec, before.objrec) << e;
      EXPECT_EQ(st.gamestate.gamestate, before.gamestate.gamestate) << e;
    }
  }
  EXPECT_TRUE(u.said().empty());
}

}  // namespace
}  // namespace vesk::game::test

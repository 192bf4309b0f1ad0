// The main character's movement mode: the rule case by case, and what the
// character makes of it at each end of its animation.
#include <gtest/gtest.h>

#include "tests/game/mainchar_fixture.h"

namespace vesk::game::test {
namespace {

constexpr double Step = 1.0 / 256.0;  // the runtime's smallest speed step

// One row of the rule's table: the mode before, the vertical speed, the runtime's two rest flags,
// and the mode expected.
struct ModeCase {
  const char* name;
  MoveMode mode;
  double ry;
  bool restx;
  bool resty;
  MoveMode expected;
};

TEST(NextMoveMode, SettlesTheModeFromTheVerticalSpeedAndTheRestFlags) {
  // The rows show this rule. A vertical speed above 0.25 turns walking or jumping into falling,
  // even at rest. Walking at rest sideways stands, and jumping stands only at rest both ways.
  // Falling at 0.25 or less walks. Standing and water keep their mode, and every other mode
  // stands.
  const ModeCase cases[] = {
      {"walking, at rest sideways", WalkMode, 0.0, true, false, StandMode},
      {"walking, still moving", WalkMode, 0.0, false, true, WalkMode},
      {"walked off an edge while at rest", WalkMode, 0.3, true, true, FallMode},
      {"walked off an edge", WalkMode, 0.3, false, false, FallMode},
      {"walking, 0.25 down is not falling", WalkMode, 0.25, false, false, WalkMode},
      {"walking, one step past 0.25 is falling", WalkMode, 0.25 + Step, false, false, FallMode},
      {"jumping, coming down", JumpMode, 0.3, true, true, FallMode},
      {"jumping, at rest both ways", JumpMode, 0.0, true, true, StandMode},
      {"jumping, at rest sideways only", JumpMode, 0.0, true, false, JumpMode},
      {"jumping, at rest vertically only", JumpMode, 0.0, false, true, JumpMode},
      {"jumping, going up", JumpMode, -3.0, false, false, JumpMode},
      {"falling", FallMode, 0.3, false, false, FallMode},
      {"falling, 0.25 down has landed", FallMode, 0.25, false, false, WalkMode},
      {"falling, bounced up by the floor", FallMode, -0.125, false, false, WalkMode},
      {"in water, sinking", WaterMode, 3.0, false, false, WaterMode},
      {"in water, at rest", WaterMode, 0.0, true, true, WaterMode},
      {"standing, even when falling", StandMode, 3.0, false, false, StandMode},
      {"dead", DeadMode, 3.0, false, false, StandMode},
      {"no mode", MoveMode{0}, 0.0, true, true, StandMode},
      {"an unknown mode", MoveMode{99}, 0.0, false, false, StandMode},
  };
  // An arbitrary offset, so that keeping it unchanged outside water can be seen.
  const Point2 offset{7, -9};
  for (const ModeCase& c : cases) {
    const auto [newOffset, mode] =
        nextMoveMode(c.mode, offset, {1.5, c.ry}, c.restx, c.resty, 0.25);
    EXPECT_EQ(mode, c.expected) << c.name;
    // In water the offset moves instead, as the next test follows.
    if (c.mode != WaterMode) {
      EXPECT_EQ(newOffset, offset) << c.name;
    }
  }
}

TEST(NextMoveMode, InWaterTheSpriteSinksToFourThenBobsBetweenThreeAndFour) {
  std::vector<int32_t> ys;
  Point2 offset{-2, 2};
  for (int i = 0; i < 6; ++i) {
    // Each call is fed the offset it returned last. y goes from 2 to 3, then alternates 4, 3,
    // while x stays -2.
    offset = nextMoveMode(WaterMode, offset, {}, false, false, 0.25).first;
    EXPECT_EQ(offset.x, -2);
    ys.push_back(offset.y);
  }
  EXPECT_EQ(ys, (std::vector<int32_t>{3, 4, 3, 4, 3, 4}));
  // A y of 7 only moves down to 8; it does not snap to 3 or 4.
  EXPECT_EQ(nextMoveMode(WaterMode, {-2, 7}, {}, false, false, 0.25).first, (Point2{-2, 8}));
}

// Three animation ends with the record's speed as given each time.
std::vector<MoveMode> modesOver(MainCharUnit& u, AnyState& st, const std::vector<RealXY>& speeds) {
  std::vector<MoveMode> modes;
  for (const RealXY& v : speeds) {
    st.objrec.speed = v;
    // back first, so the animation end reads the speed as the runtime's fixed point holds it.
    st = u.animationEnd(u.back(std::move(st)));
    // The sprite must show the mode the character ended in.
    EXPECT_EQ(st.objrec.currentsprite, modeSprite(mc(st).movemode));
    modes.push_back(mc(st).movemode);
  }
  return modes;
}

TEST(MainCharAnimation, AWalkEndsOnlyAfterThreeEndsWithTheSameSpeedRoundingToNothing) {
  struct Walk {
    const char* name;
    std::vector<RealXY> speeds;
    std::vector<MoveMode> modes;
  };
  // The two kept speeds start at zero, so a walk at speed 0 stands at the first end. Any other
  // speed stands only at the third end, once both kept speeds equal it and it rounds to 0. 0.5
  // rounds to even, giving 0; 0.5 + Step gives 1 and keeps walking.
  const Walk walks[] = {
      {"0.4 unchanged", {{0.4, 0}, {0.4, 0}, {0.4, 0}}, {WalkMode, WalkMode, StandMode}},
      {"0.5 rounds to 0, a half to even",
       {{0.5, 0}, {0.5, 0}, {0.5, 0}},
       {WalkMode, WalkMode, StandMode}},
      {"-0.5 likewise", {{-0.5, 0}, {-0.5, 0}, {-0.5, 0}}, {WalkMode, WalkMode, StandMode}},
      {"one step above 0.5",
       {{0.5 + Step, 0}, {0.5 + Step, 0}, {0.5 + Step, 0}},
       {WalkMode, WalkMode, WalkMode}},
      {"0.6 unchanged", {{0.6, 0}, {0.6, 0}, {0.6, 0}}, {WalkMode, WalkMode, WalkMode}},
      {"still slowing down", {{0.4, 0}, {0.3, 0}, {0.2, 0}}, {WalkMode, WalkMode, WalkMode}},
      {"standing still from the start",
       {{0, 0}, {0, 0}, {0, 0}},
       {StandMode, StandMode, StandMode}},
  };
  for (const Walk& w : walks) {
    MainCharUnit u;
    AnyState st = u.make(WalkMode);
    EXPECT_EQ(modesOver(u, st, w.speeds), w.modes) << w.name;
    EXPECT_TRUE(u.said().empty()) << w.name;
  }
}

TEST(MainCharAnimation, KeepsTheLastTwoSpeedsItSaw) {
  MainCharUnit u;
  AnyState st = u.make(JumpMode);
  modesOver(u, st, {{1.0, -2.0}, {0.5, -1.0}});
  // After two ends the earlier speed has moved into prevspeed.
  EXPECT_EQ(mc(st).lastspeed, (RealXY{0.5, -1.0}));
  EXPECT_EQ(mc(st).prevspeed, (RealXY{1.0, -2.0}));
}

TEST(MainCharAnimation, AFallEndsInAWalkWithOneLandingSoundAndTheStompChainEnded) {
  MainCharUnit u;
  AnyState st = u.make(FallMode);
  mc(st).enemynote = 3;
  // 3.0 down is past 0.25, so the fall goes on and neither the note nor the requests change.
  EXPECT_EQ(modesOver(u, st, {{0.0, 3.0}}), (std::vector<MoveMode>{FallMode}));
  EXPECT_EQ(mc(st).enemynote, 3);
  EXPECT_TRUE(u.said().empty());

  // What the floor's bounce leaves of the fall: a small speed upward.
  EXPECT_EQ(modesOver(u, st, {{0.0, -0.1875}}), (std::vector<MoveMode>{WalkMode}));
  // Landing ends the stomp chain: the note drops to 0 and one landing sound is asked for.
  EXPECT_EQ(mc(st).enemynote, 0);
  EXPECT_EQ(u.said(),
            (std::vector<std::string>{"sound id=7 frequency=0 volume=8750 pan=0 delay=0"}));

  // Walking on: no further landing.
  modesOver(u, st, {{0.0, 0.0}, {0.0, 0.0}});
  // Staying in walk asks for nothing more.
  EXPECT_EQ(u.said().size(), 1u);
}

TEST(MainCharAnimation, AJumpAtRestEndsStandingWithoutTheLandingSound) {
  MainCharUnit u;
  AnyState st = u.make(JumpMode);
  mc(st).enemynote = 2;
  EXPECT_EQ(modesOver(u, st, {{0, 0}, {0, 0}, {0, 0}}),
            (std::vector<MoveMode>{StandMode, StandMode, StandMode}));
  // Ending a jump at rest is not a landing, so the note survives and no sound is made.
  EXPECT_EQ(mc(st).enemynote, 2);
  EXPECT_TRUE(u.said().empty());
}

TEST(MainCharAnimation, InWaterTheSpriteBobsAndTheModeStays) {
  MainCharUnit u;
  AnyState st = u.collide(LandedOn, WaterCode, Other(WaterBound), u.make(FallMode));
  ASSERT_EQ(st.objrec.offset, (Point2{-2, 2}));
  std::vector<int32_t> ys;
  for (int i = 0; i < 4; ++i) {
    // A sinking speed of 0.5 each time, past the 0.25 threshold, still keeps the water mode.
    st.objrec.speed = {0.0, 0.5};
    st = u.animationEnd(std::move(st));
    EXPECT_EQ(mc(st).movemode, WaterMode);
    EXPECT_EQ(st.objrec.currentsprite, modeSprite(WaterMode));
    ys.push_back(st.objrec.offset.y);
  }
  // The bob starts from y 2, set on entering the water.
  EXPECT_EQ(ys, (std::vector<int32_t>{3, 4, 3, 4}));
}

}  // namespace
}  // namespace vesk::game::test

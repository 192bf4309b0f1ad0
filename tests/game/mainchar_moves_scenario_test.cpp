// The main character played frame by frame on small levels: it jumps and
// lands, walks and comes to a stand, walks off an edge, and ignores the
// release of a key it never saw pressed.
#include <gtest/gtest.h>

#include "tests/game/mainchar_scenario_fixture.h"

namespace vesk::game::test {
namespace {

// The character on a flat floor, at cell (4, 12): its box at {90, 176}.
Level<GameState> FlatFloor() {
  return ScreenLevel({
      "....M...........",
      "################",
      "################",
  });
}

TEST(MainCharScenario, JumpsAndLandsWithOneLandingSoundThenWalksAndStands) {
  CharScenario s;
  s.tap(20, VkSpace);
  s.tap(30, VkSpace);  // in the air: nothing
  s.press(300, VkRight);
  s.release(340, VkRight);
  s.playLevel(FlatFloor(), 700);

  const Seen start = s.at(19);
  EXPECT_EQ(start.y, 176);
  EXPECT_EQ(start.mode, StandMode);
  // The jump's -4.35 on what the floor's bounce left (-1/256), then one
  // frame of gravity: -1115 + 32.
  EXPECT_EQ(s.at(19).vy, -1);
  EXPECT_EQ(s.at(20).vy, -1083);
  EXPECT_EQ(s.at(20).mode, JumpMode);
  EXPECT_EQ(s.sounds(JumpSample), (std::vector<int64_t>{20}));

  const std::vector<int64_t> landings = s.sounds(PlofSample);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_EQ(s.at(landings[0]).mode, WalkMode);
  EXPECT_EQ(s.at(landings[0] - 1).mode, FallMode);
  EXPECT_EQ(s.at(299).y, 176);
  EXPECT_EQ(s.at(299).mode, StandMode);

  // The walk: off at once, standing again once it has come to rest.
  EXPECT_EQ(s.at(300).mode, WalkMode);
  EXPECT_GT(s.at(699).x, start.x + 20);
  EXPECT_EQ(s.at(699).vx, 0);
  EXPECT_EQ(s.modes(), (std::vector<MoveMode>{StandMode, JumpMode, FallMode, WalkMode, StandMode,
                                              WalkMode, StandMode}));
  EXPECT_EQ(s.sounds(PlofSample).size(), 1u);
}

// A ledge at row 9 (its top at y 144) ending at x 140, the floor at row 13.
Level<GameState> Ledge() {
  return ScreenLevel({
      "..M.............",
      "#######.........",
      "................",
      "................",
      "................",
      "################",
      "################",
  });
}

// Walking off the ledge keeps the walk's mode until its animation ends, so a
// jump still works for a short while in the air; once falling, it does not.
TEST(MainCharScenario, WalkingOffAnEdgeStillJumpsForAShortWhile) {
  for (const bool waitForTheFall : {false, true}) {
    CharScenario s;
    s.press(5, VkRight);
    int64_t jumpedAt = -1;
    int32_t top = 0;
    s.playLevel(Ledge(), 200, PlayingState(), [&](const Seen& c) {
      if (c.frame == 0) top = c.y;
      const bool inTheAir = c.y > top;
      const bool ready = waitForTheFall ? c.mode == FallMode : c.mode == WalkMode;
      if (jumpedAt < 0 && inTheAir && ready) {
        s.driver.press(VkSpace);  // taken by the next frame
        jumpedAt = c.frame + 1;
      }
    });
    ASSERT_GT(jumpedAt, 0);
    if (waitForTheFall) {
      EXPECT_TRUE(s.sounds(JumpSample).empty());
      EXPECT_EQ(s.at(jumpedAt).mode, FallMode);
    } else {
      EXPECT_EQ(s.sounds(JumpSample), (std::vector<int64_t>{jumpedAt}));
      EXPECT_EQ(s.at(jumpedAt).mode, JumpMode);
      EXPECT_LT(s.at(jumpedAt).vy, -1000);
      EXPECT_GT(s.at(jumpedAt).x, 140);  // already past the ledge
    }
  }
}

// The keyboard's repeats of a held Right, however many came while the
// frames were busy, go with Right's release: the release and a jump are
// taken in the next two frames.
TEST(MainCharScenario, RepeatsOfAHeldKeyNeverDelayTheNextKeys) {
  struct Case {
    int repeats;
    int64_t framesToTheJump;  // counted from the frame that takes the first message
  };
  for (const Case c : {Case{0, 2}, Case{3, 2}, Case{200, 2}}) {
    CharScenario s;
    s.press(5, VkRight);
    constexpr int64_t queued = 40;
    s.playLevel(FlatFloor(), queued + 10, PlayingState(), [&](const Seen& seen) {
      if (seen.frame != queued - 1) return;
      // Taken from the next frame on, one message a frame.
      for (int i = 0; i < c.repeats; ++i) s.driver.repeat(VkRight);
      s.driver.release(VkRight);
      s.driver.press(VkSpace);
    });
    const int64_t jumped = queued + c.framesToTheJump - 1;
    EXPECT_EQ(s.at(jumped - 1).mode, WalkMode) << c.repeats;
    EXPECT_EQ(s.at(jumped).mode, JumpMode) << c.repeats;
    EXPECT_EQ(s.sounds(JumpSample), (std::vector<int64_t>{jumped})) << c.repeats;
    // Right's release was taken in the frame before the jump: no push since.
    EXPECT_EQ(s.at(jumped).ax, 0) << c.repeats;
  }
}

// A key held from the title into the level and released there: the new
// character never saw it pressed, so its release pushes it nowhere.
TEST(MainCharScenario, AnArrowHeldIntoTheLevelAndReleasedThereDoesNotPush) {
  CharScenario s;
  s.press(5, VkRight);
  s.tap(10, VkEnter);  // "Beginner"
  s.release(60, VkRight);
  s.tap(200, VkLeft);  // a press it sees, and its release
  const Level<GameState> level = FlatFloor();
  s.playGame({TitleLevel(), level, level, level, level}, 500, SeededGameState(1), s.tracking());
  ASSERT_EQ(s.levelStarts.size(), 2u);
  EXPECT_EQ(s.levelStarts[1].first, 2);
  const Seen& before = s.at(59);
  EXPECT_EQ(before.x, 90);
  EXPECT_EQ(s.at(61).ax, 0);
  EXPECT_EQ(s.at(199).x, 90);
  EXPECT_EQ(s.at(200).ax, -51);
  EXPECT_EQ(s.at(201).ax, 0);
  EXPECT_LT(s.at(499).x, 90);
  EXPECT_EQ(s.at(499).vx, 0);
}

}  // namespace
}  // namespace vesk::game::test

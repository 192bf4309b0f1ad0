// The main character among the other objects, played frame by frame:
// stomps, hits, deaths, water, springboards and the level's end, and the
// level order that follows from them.
#include <gtest/gtest.h>

#include "game/Texts.h"
#include "tests/game/mainchar_scenario_fixture.h"

namespace vesk::game::test {
namespace {

// The state before the first level that makes the game start at `level`
// (2 to 5) with a new play state: as if the level before was the title.
GameState StartingAt(int32_t level) {
  GameState s = SeededGameState(1);
  s.curlevel = level - 1;
  s.titlemode = true;
  return s;
}

// ---------------------------------------------------------------- stomps

// Three enemies hang one under the other in a shaft two cells wide; the
// character drops onto the first and bounces from one to the next.
TEST(MainCharWorld, AChainOfThreeStompsScoresAndRisesThenALandingEndsIt) {
  CharScenario s;
  std::vector<int32_t> enemyBounds;  // the enemies' own bounds at the end
  s.playLevel(ScreenLevel({
                  "....#M.#........",
                  "....#..#........",
                  "....#E.#........",
                  "....#..#........",
                  "....#..#........",
                  "....#E.#........",
                  "....#..#........",
                  "....#..#........",
                  "....#E.#........",
                  "....#..#........",
                  "....#..#........",
                  "....#..#........",
                  "....#..#........",
                  "================",
                  "################",
              }),
              300, PlayingState(), [&](const Seen& c) {
                if (c.frame != 299) return;
                for (const ObjectEntry* e : s.objects(EnemyCode))
                  enemyBounds.push_back(e->ownbounds);
              });
  const std::vector<int64_t> stomps = s.sounds(HitSample);
  ASSERT_EQ(stomps.size(), 3u);
  const int32_t notes[] = {42192, 47359, 53159};  // notes 114, 116, 118
  for (size_t i = 0; i < 3; ++i) {
    const Seen& c = s.at(stomps[i]);
    EXPECT_EQ(c.vy, -1114) << "stomp " << i;
    EXPECT_EQ(c.mode, JumpMode) << "stomp " << i;
    EXPECT_EQ(s.saidAt(stomps[i], GameRequest::Kind::Sound),
              (std::vector<std::string>{"sound id=8 frequency=" + std::to_string(notes[i]) +
                                        " volume=9000 pan=0 delay=0"}));
    EXPECT_EQ(s.saidAt(stomps[i], GameRequest::Kind::Object).size(), 1u) << "one flash";
    EXPECT_EQ(s.states[static_cast<size_t>(stomps[i])].score, 100 * ((2 << i) - 1))
        << "stomp " << i;
  }
  // Each enemy stomped is out of the game: it falls through everything and goes.
  for (const int32_t bounds : enemyBounds) EXPECT_EQ(bounds, 0);
  // The landing after the chain, with its sound; the score stays.
  const std::vector<int64_t> landings = s.sounds(PlofSample);
  ASSERT_EQ(landings.size(), 1u);
  EXPECT_GT(landings[0], stomps[2]);
  EXPECT_EQ(s.states.back().score, 700);
}

// ---------------------------------------------------------------- hearts

// An enemy walks into the standing character from the right, on through it
// to the wall and back: the first touch costs a heart and starts the
// blinking, the touches while it blinks cost nothing, and the touch on the
// way back, after the blinking, costs the next heart.
TEST(MainCharWorld, LosesAHeartBlinksAndLosesTheNextOnlyAfterTheBlinking) {
  CharScenario s;
  std::vector<int32_t> heart3, heart2;  // the status line's third and second hearts, per frame
  s.play(ScreenLevel({
             "#...M.....E.....",
             "================",
             "################",
         }),
         600, PlayingState(), [&](int64_t frame) {
           s.tracking()(frame);
           for (const ObjectEntry* h : s.objects(StatusCode)) {
             if (h->subcode == 3) heart3.push_back(h->spriteslot);
             if (h->subcode == 2) heart2.push_back(h->spriteslot);
           }
         });
  const std::vector<int64_t> hits = s.framesOf(GameRequest::Kind::UserEvent, HealthEvent);
  ASSERT_EQ(hits.size(), 2u);
  const int64_t first = hits[0], second = hits[1];
  EXPECT_EQ(s.saidAt(first, GameRequest::Kind::UserEvent),
            (std::vector<std::string>{"event 20 p1=2 p2=0 target=128 subcode=-1 delay=1",
                                      "event 10 p1=0 p2=0 target=0 subcode=-1 delay=225"}));
  EXPECT_EQ(s.saidAt(first, GameRequest::Kind::Sound).size(), 5u);
  EXPECT_TRUE(s.at(first).blink);
  // The heart goes out on the status line a frame later.
  EXPECT_EQ(heart3[static_cast<size_t>(first)], 2);
  EXPECT_EQ(heart3[static_cast<size_t>(first + 1)], 1);
  // Blinking until the 225th frame after the hit, while the enemy still touches it.
  EXPECT_TRUE(s.at(first + 224).blink);
  EXPECT_FALSE(s.at(first + 225).blink);
  EXPECT_GE(second, first + 225);
  EXPECT_EQ(s.saidAt(second, GameRequest::Kind::UserEvent).front(),
            "event 20 p1=1 p2=0 target=128 subcode=-1 delay=1");
  EXPECT_EQ(heart2[static_cast<size_t>(second + 1)], 1);
  EXPECT_EQ(s.at(599).mode, StandMode);
  EXPECT_EQ(s.states.back().lives, 3);
}

// ---------------------------------------------------------------- lives

// The character drops onto a full log and breaks it, then walks right into
// an invisible hazard and dies.
Level<GameState> LogAndHazard() {
  return ScreenLevel({
      "....M...........",
      "................",
      "................",
      "....L......H....",
      "================",
      "################",
  });
}

TEST(MainCharWorld, LosesALifeAndTriesTheLevelAgainWithTheBrokenLogBack) {
  CharScenario s;
  s.press(100, VkRight);
  int64_t died = -1;
  int32_t logsAtRestart = -1;
  std::vector<int32_t> logs;
  s.playGame({TitleLevel(), LogAndHazard(), LogAndHazard(), LogAndHazard(), LogAndHazard()}, 1000,
             StartingAt(2), [&](int64_t frame) {
               s.tracking()(frame);
               logs.push_back(static_cast<int32_t>(s.objects(FullLogCode).size()));
               if (died < 0 && !s.seen.empty() && s.seen.back().mode == DeadMode) {
                 died = frame;
                 s.driver.release(VkRight);
                 s.driver.press(VkLeft);
               }
               if (died > 0 && frame == died + 601) logsAtRestart = logs.back();
             });
  ASSERT_EQ(logs[0], 1);
  ASSERT_EQ(logs[90], 0) << "the log was not broken";
  ASSERT_GT(died, 0);
  const Seen& dead = s.at(died);
  EXPECT_EQ(dead.ownbounds, 0);
  EXPECT_EQ(s.saidAt(died, GameRequest::Kind::UserEvent),
            (std::vector<std::string>{"event 20 p1=-1 p2=0 target=128 subcode=-1 delay=1",
                                      "event 11 p1=0 p2=0 target=0 subcode=-1 delay=500",
                                      "event 1 p1=2 p2=0 target=0 subcode=-1 delay=600"}));
  // It jumps out of the picture and falls through the floor, the keys no
  // longer reach it, and it stops 500 frames on.
  EXPECT_LT(s.at(died + 1).vy, 0);
  EXPECT_GT(s.at(died + 300).y, 300);
  EXPECT_EQ(s.at(died).ax, 0);
  EXPECT_EQ(s.at(died + 10).ax, 0) << "keys reach it no more";
  EXPECT_EQ(s.at(died + 500).vy, 0);
  EXPECT_EQ(s.at(died + 500).ax, 0);
  EXPECT_EQ(s.at(died + 550).y, s.at(died + 500).y);
  // 600 frames on, the level ends and starts again with a life less, the
  // score kept and the log back.
  ASSERT_EQ(s.levelStarts.size(), 2u);
  EXPECT_EQ(s.levelEnds[0].exitcode, ExitDied);
  EXPECT_EQ(s.levelStarts[1].first, 2);
  EXPECT_EQ(s.levelStarts[1].second.lives, 2);
  EXPECT_EQ(s.levelStarts[1].second.score, s.levelEnds[0].score);
  EXPECT_EQ(logsAtRestart, 1);
  // ... and the character lands on it again.
  const std::vector<int64_t> breaks = s.sounds(LogsSample);
  ASSERT_EQ(breaks.size(), 2u);
  EXPECT_LT(breaks[0], died);
  EXPECT_GT(breaks[1], died + 600);
  EXPECT_EQ(s.states.back().lives, 2);
}

// With no life left: "GAME OVER" from 350 frames after the death, then the
// title with the score cleared; "Beginner" starts a new game with 3 lives.
TEST(MainCharWorld, GameOverLeadsBackToTheTitleAndBeginnerStartsAgainWithThreeLives) {
  CharScenario s;
  GameState start = SeededGameState(1);
  start.curlevel = 2;  // a second try at level 2, with the last life
  start.ingame = true;
  start.exitcode = ExitDied;
  start.lives = 1;
  s.press(10, VkRight);
  int64_t died = -1;
  int64_t titleAt = -1;
  s.playGame({TitleLevel(), LogAndHazard(), LogAndHazard(), LogAndHazard(), LogAndHazard()}, 1200,
             start, [&](int64_t frame) {
               s.tracking()(frame);
               if (died < 0 && !s.seen.empty() && s.seen.back().mode == DeadMode) died = frame;
               if (titleAt < 0 && s.levelStarts.size() == 2) {
                 titleAt = frame;
                 s.driver.release(VkRight);
               }
               if (frame == titleAt + 20) s.driver.press(VkEnter);
               if (frame == titleAt + 21) s.driver.release(VkEnter);
             });
  ASSERT_GT(died, 0);
  ASSERT_EQ(s.levelStarts.size(), 3u);
  EXPECT_EQ(s.levelStarts[0].second.lives, 0);
  EXPECT_EQ(s.saidAt(died, GameRequest::Kind::UserEvent).back(),
            "event 2 p1=0 p2=0 target=0 subcode=-1 delay=350");
  EXPECT_FALSE(s.states[static_cast<size_t>(died + 349)].gameover);
  EXPECT_TRUE(s.states[static_cast<size_t>(died + 350)].gameover);
  const auto texts = TextItems(s.states[static_cast<size_t>(died + 350)]).first;
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), GameOverText());
  // The title, its counters cleared, then Beginner with three lives.
  EXPECT_EQ(s.levelStarts[1].first, 1);
  EXPECT_FALSE(s.levelStarts[1].second.gameover);
  EXPECT_EQ(s.levelStarts[1].second.score, 0);
  EXPECT_EQ(s.levelStarts[1].second.lives, 0);
  EXPECT_EQ(s.levelStarts[2].first, 2);
  EXPECT_EQ(s.levelStarts[2].second.lives, 3);
}

// ---------------------------------------------------------------- water

// The character drops into a pool one cell deep and bobs in it. A jump
// leaves the water, but the box still meets the surface in that frame, so
// it is in the water anew at once and rises out slowly, as a swimmer; on
// the bank a jump clear of the water leaves it for good.
TEST(MainCharWorld, SwimsAndJumpsOutOfTheWater) {
  CharScenario s;
  std::vector<int32_t> offsets;
  s.press(100, VkSpace);
  s.press(101, VkRight);
  s.release(102, VkSpace);
  s.press(200, VkSpace);
  s.release(201, VkSpace);
  s.release(260, VkRight);
  s.playLevel(ScreenLevel({
                  "..M.............",
                  "................",
                  "................",
                  "..WW............",
                  "==..============",
                  "################",
              }),
              400, PlayingState(), [&](const Seen& c) {
                if (c.mode == WaterMode && c.frame < 100) offsets.push_back(c.offsety);
              });
  const std::vector<int64_t> entries = s.sounds(WaterSample);
  ASSERT_EQ(entries.size(), 2u);
  const int64_t in = entries[0];
  EXPECT_EQ(s.at(in).mode, WaterMode);
  EXPECT_EQ(s.at(in).x, 50);
  EXPECT_EQ(s.at(in).maxvx, 128);
  EXPECT_EQ(s.saidAt(in, GameRequest::Kind::Object),
            (std::vector<std::string>{"object code=257 subcode=1 x=50 y=181",
                                      "object code=257 subcode=2 x=50 y=181",
                                      "object code=257 subcode=3 x=50 y=181"}));
  // The sprite sinks in and bobs: 2, then 3 and 4 by turns, a step every 16 frames.
  ASSERT_GE(offsets.size(), 40u);
  EXPECT_EQ(offsets.front(), 2);
  EXPECT_EQ(offsets[16], 3);
  EXPECT_EQ(offsets[32], 4);
  EXPECT_EQ(*std::max_element(offsets.begin(), offsets.end()), 4);

  // The jump in the water: both sounds, a splash at the feet, then the
  // surface met again.
  EXPECT_EQ(entries[1], 100);
  EXPECT_EQ(s.saidAt(100, GameRequest::Kind::Sound),
            (std::vector<std::string>{"sound id=1 frequency=0 volume=8888 pan=0 delay=0",
                                      "sound id=2 frequency=0 volume=8888 pan=0 delay=0",
                                      "sound id=3 frequency=0 volume=8888 pan=0 delay=0"}));
  EXPECT_EQ(s.saidAt(100, GameRequest::Kind::Object).front(),
            "object code=257 subcode=1 x=50 y=213");
  EXPECT_LT(s.at(100).vy, -1000);
  EXPECT_EQ(s.at(199).y, 176) << "on the bank";
  EXPECT_GE(s.at(199).x, 80);
  EXPECT_EQ(s.at(199).mode, WaterMode);
  EXPECT_EQ(s.at(199).maxvx, 128);

  // On the bank, out for good: the jump restores the speed on land.
  EXPECT_EQ(s.at(200).mode, JumpMode);
  EXPECT_EQ(s.at(200).maxvx, 512);
  EXPECT_EQ(s.at(200).offsety, -2);
  EXPECT_EQ(s.sounds(WaterSample).size(), 2u);
  EXPECT_EQ(s.at(259).vx, 512);
  EXPECT_EQ(s.at(399).y, 176);
  EXPECT_NE(s.at(399).mode, WaterMode);
}

// ---------------------------------------------------------------- springboards

// From above: thrown up by twice what is left of the fall after the bounce
// off the board, plus 5.25; from below: pushed down by 3 on top of the
// bounce. `before` is the speed at the end of the frame before the touch.
int32_t thrownFromAbove(int32_t before) {
  const int32_t moving = std::min(before + 32, 1536);
  const int32_t bounced = moving * 16 / 256;  // what the board's bounce leaves, turned up
  return rfx(-(2.0 * fxr(bounced) + 5.25));
}
int32_t pushedFromBelow(int32_t before) {
  const int32_t moving = before + 32;
  return rfx(fxr(-moving * 16 / 256) + 3.0);
}

TEST(MainCharWorld, ASpringboardThrowsALandingHighAndPushesAHeadBackDown) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool fromAbove;
  };
  const Case cases[] = {
      {"from above",
       {"..M.............", "................", "................", "................",
        "..S.............", "================", "################"},
       true},
      {"from below",
       {"..S.............", "................", "................", "..M.............",
        "================", "################"},
       false},
  };
  for (const Case& c : cases) {
    CharScenario s;
    if (!c.fromAbove) s.tap(20, VkSpace);
    s.playLevel(ScreenLevel(c.rows), 120);
    const std::vector<int64_t> touches = s.sounds(WaterJumpSample);
    ASSERT_FALSE(touches.empty()) << c.name;
    const int64_t t = touches[0];
    const int32_t before = s.at(t - 1).vy;
    EXPECT_EQ(s.saidAt(t, GameRequest::Kind::Sound),
              (std::vector<std::string>{
                  "sound id=2 frequency=" + std::string(c.fromAbove ? "70000" : "60000") +
                  " volume=8888 pan=0 delay=0"}))
        << c.name;
    if (c.fromAbove) {
      EXPECT_EQ(s.at(t).vy, thrownFromAbove(before));
      for (const int64_t u : touches) {
        EXPECT_LE(s.at(u).vy, rfx(-5.25));
        EXPECT_GE(s.at(u).vy, rfx(-6.0));
      }
      EXPECT_EQ(s.at(t).mode, JumpMode);
    } else {
      EXPECT_LT(before, 0);
      EXPECT_EQ(s.at(t).vy, pushedFromBelow(before));
      EXPECT_EQ(s.at(t).mode, FallMode);
      EXPECT_EQ(touches.size(), 1u);
    }
  }
}

// ---------------------------------------------------------------- the level's end

// The character walks over a fly into the level's end; it walks off to the
// right by itself, takes no keys, stops 125 frames later, and the level
// ends 800 frames after the touch.
Level<GameState> ToTheEnd() {
  return ScreenLevel({
      "................",
      "..M.F....X......",
      "================",
      "################",
  });
}

TEST(MainCharWorld, ReachesTheEndThenTheNextLevelOrAfterTheLastTheTitle) {
  for (const int32_t level : {2, 5}) {
    CharScenario s;
    s.press(10, VkRight);
    int64_t reached = -1;
    s.playGame({TitleLevel(), ToTheEnd(), ToTheEnd(), ToTheEnd(), ToTheEnd()}, 1000,
               StartingAt(level), [&](int64_t frame) {
                 s.tracking()(frame);
                 const std::vector<std::string> focus = s.saidAt(frame, GameRequest::Kind::Focus);
                 if (reached < 0 && focus == std::vector<std::string>{"focus 0 0 160 0 1 0"}) {
                   reached = frame;
                   s.driver.press(VkLeft);
                 }
               });
    ASSERT_GT(reached, 0) << level;
    EXPECT_EQ(s.saidAt(reached, GameRequest::Kind::UserEvent),
              (std::vector<std::string>{"event 11 p1=0 p2=0 target=0 subcode=-1 delay=125",
                                        "event 1 p1=1 p2=0 target=0 subcode=-1 delay=800"}));
    const Seen& there = s.at(reached);
    EXPECT_EQ(there.ax, 51);
    EXPECT_EQ(there.collidebounds, ItemBound);
    EXPECT_FALSE(there.getkeys);
    EXPECT_EQ(s.at(reached + 10).ax, 51) << "Left pressed after the touch reaches it no more";
    EXPECT_GT(s.at(reached + 124).x, there.x);
    EXPECT_EQ(s.at(reached + 125).vx, 0);
    EXPECT_EQ(s.at(reached + 125).ax, 0);
    EXPECT_EQ(s.at(reached + 300).x, s.at(reached + 125).x);

    ASSERT_FALSE(s.levelEnds.empty());
    EXPECT_EQ(s.levelEnds[0].exitcode, ExitLevelDone);
    EXPECT_EQ(s.levelEnds[0].flies, 1);
    EXPECT_EQ(s.levelEnds[0].score, 50);
    ASSERT_EQ(s.levelStarts.size(), 2u);
    const auto& [next, st] = s.levelStarts[1];
    if (level == 2) {
      EXPECT_EQ(next, 3);
      EXPECT_EQ(st.flies, 1);
      EXPECT_EQ(st.score, 50);
    } else {
      EXPECT_EQ(next, 1) << "the title after the last level";
      EXPECT_EQ(st.flies, 0);
      EXPECT_EQ(st.monbflys, 0);
      EXPECT_EQ(st.score, 0);
      EXPECT_TRUE(st.titlemode);
    }
    EXPECT_EQ(st.lives, 3);
  }
}

}  // namespace
}  // namespace vesk::game::test

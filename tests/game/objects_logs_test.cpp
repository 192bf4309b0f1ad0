// Logs and debris: what breaks a log, what a broken one releases, how the
// pieces fly, and that a broken log never comes back.
#include <cstdio>

#include "content/VeskGfx.h"
#include "game/Random.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

// One log type under test; full picks its starting sprite, its ownbounds value and which item
// codes subcodes 0 and 1 release.
struct LogKind {
  const char* name;
  const VeskObject& (*type)();
  int32_t code;
  bool full;
};
// Index 0 is the full log and index 1 the empty one; LandingOnAFullAndAnEmptyLogBreaksItForGood
// picks them by these indexes.
const std::vector<LogKind> Logs{{"full log", FullLogObject, FullLogCode, true},
                                {"empty log", EmptyLogObject, EmptyLogCode, false}};

// The six pieces of a log broken at (x, y).
std::vector<std::string> debrisAt(int32_t x, int32_t y) {
  std::vector<std::string> out;
  // Two rows of three pieces, 4 pixels apart across and 8 down, requested as code 256 with
  // subcodes 1 to 6 in that order; at (40, 48) piece 6 sits at (48, 56).
  const std::vector<Point2> at{{x, y},     {x + 4, y},     {x + 8, y},
                               {x, y + 8}, {x + 4, y + 8}, {x + 8, y + 8}};
  for (size_t i = 0; i < at.size(); ++i)
    out.push_back("object code=256 subcode=" + std::to_string(i + 1) +
                  " x=" + std::to_string(at[i].x) + " y=" + std::to_string(at[i].y));
  return out;
}

// The text of one object request, in the same form as the driver's described requests, for an item
// a broken log releases.
std::string item(int32_t code, int32_t subcode, Point2 at) {
  return "object code=" + std::to_string(code) + " subcode=" + std::to_string(subcode) +
         " x=" + std::to_string(at.x) + " y=" + std::to_string(at.y);
}

TEST(Log, AFullLogIsDrawnAndSolidAnEmptyOneIsNeither) {
  Unit u;
  for (const LogKind& log : Logs) {
    EXPECT_EQ(log.type().objtype, log.code);
    EXPECT_EQ(log.type().sprites, std::vector<Sprite>{ItemSprite1()});
    const GameObjectRec r = u.init(log.type(), 0, {40, 48}).objrec;
    EXPECT_EQ(r.currentsprite, log.full ? 1 : 0) << log.name;
    // The full log's ownbounds is 4 plus the top bit, compared as the signed value of 0x80000004;
    // the empty log has 4 alone.
    EXPECT_EQ(r.ownbounds, log.full ? static_cast<int32_t>(0x80000004u) : 4) << log.name;
    EXPECT_EQ(r.collidebounds, MainCharBound);
    EXPECT_EQ(r.bouncebounds, 0);
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
    EXPECT_EQ(r.size, (Size{20, 16}));
    EXPECT_EQ(r.pos, (Point2{40, 48}));
    EXPECT_EQ(r.speed, RealXY{});
    EXPECT_EQ(r.options, ObjectOptions{});
  }
}

// Only the main character coming down on a log breaks it: the log goes for
// good, six pieces and then its item are requested.
TEST(Log, CollideTable) {
  // The flag says whether that side breaks the log; only the two sets that include a landing from
  // above do.
  const std::vector<std::pair<DirectionSet, bool>> sides{{FromAbove, true},  {AboveAndBelow, true},
                                                         {FromBelow, false}, {FromLeft, false},
                                                         {FromRight, false}, {Overlapping, false}};
  for (const LogKind& log : Logs) {
    for (const auto& [d, breaks] : sides) {
      for (int32_t other : {MainCharCode, EnemyCode, HopperCode, FlyCode}) {
        Unit u;
        // Subcode 3 makes both kinds release one extra life with subcode 0, as the expected
        // requests below assume; clearing the requests leaves only those made by collide.
        const AnyState before = u.init(log.type(), 3, {40, 48}, PlayingState(1));
        u.driver.clearRequests();
        const AnyState after = collide(log.type(), before, d, other);
        const std::string where = std::string(log.name) + " touched by " + std::to_string(other) +
                                  (d.bottom ? " from above" : " not from above");
        // The game state never changes here, even when the log breaks, so breaking it gives no
        // points and draws no random numbers.
        EXPECT_EQ(after.gamestate.gamestate, before.gamestate.gamestate) << where;
        if (!breaks || other != MainCharCode) {
          EXPECT_EQ(after.objrec, before.objrec) << where;
          EXPECT_TRUE(u.requests().empty()) << where;
          continue;
        }
        // A broken log's record differs only in being inactive and in keeping its map code.
        GameObjectRec gone = before.objrec;
        gone.active = false;
        gone.options.keepmapcode = true;
        EXPECT_EQ(after.objrec, gone) << where;
        std::vector<std::string> expected = debrisAt(40, 48);
        expected.push_back(item(ExtraLifeCode, 0, {40, 48}));
        EXPECT_EQ(u.said(), expected) << where;
      }
    }
  }
}

TEST(Log, WhatABrokenLogReleasesBySubcodeFullAndEmpty) {
  const Point2 at{60, 80};
  // subcode -> item codes released by a full log and an empty one, and their subcodes
  const std::vector<std::tuple<int32_t, int32_t, int32_t, std::vector<int32_t>>> cases{
      {0, FallingFlyCode, FlyCode, {0}},
      {1, FallingButterflyCode, ButterflyCode, {0}},
      {2, HeartCode, HeartCode, {0}},
      {3, ExtraLifeCode, ExtraLifeCode, {0}},
      {4, FallingFlyCode, FallingFlyCode, {0, 11, 15, 12, 14}},
      {5, FallingButterflyCode, FallingButterflyCode, {0, 11, 15, 12, 14}},
  };
  for (const LogKind& log : Logs) {
    // Subcodes 4 and 5 release five items with subcodes 0, 11, 15, 12 and 14, the hop subcodes of
    // the falling items.
    for (const auto& [subcode, fromFull, fromEmpty, subcodes] : cases) {
      Unit u;
      const AnyState st = u.init(log.type(), subcode, at);
      u.driver.clearRequests();
      collide(log.type(), st, FromAbove, MainCharCode);
      std::vector<std::string> expected = debrisAt(at.x, at.y);
      for (int32_t s : subcodes) expected.push_back(item(log.full ? fromFull : fromEmpty, s, at));
      EXPECT_EQ(u.said(), expected) << log.name << " subcode " << subcode;
    }
  }
}

// Each request is echoed to stderr on its own line, so the child's output must be exactly the six
// pieces followed by the uncovered-case text; the item request never comes.
TEST(LogDeathTest, ABrokenLogWithASubcodeOutsideZeroToFiveEndsTheGameAfterItsPieces) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string pieces;
  for (const std::string& d : debrisAt(40, 48)) pieces += d + "\n";
  for (const LogKind& log : Logs) {
    for (int32_t subcode : {6, -1}) {
      EXPECT_EXIT(
          {
            Unit u;
            const AnyState st = u.init(log.type(), subcode, {40, 48});
            u.driver.onRequest = [](const GameRequest& r) {
              std::fprintf(stderr, "%s\n", describe(r).c_str());
            };
            collide(log.type(), st, FromAbove, MainCharCode);
          },
          testing::ExitedWithCode(1), exactly(pieces + uncoveredCaseText(496)))
          << log.name << " subcode " << subcode;
    }
  }
}

TEST(Debris, EachPieceFliesOffAtItsSpeedPlusARandomPartAndFallsThroughEverything) {
  const std::vector<RealXY> starts{{-1.0, -3.0}, {0.0, -3.2}, {1.0, -3.0},
                                   {-1.0, -2.0}, {0.0, -2.2}, {1.0, -2.0}};
  EXPECT_EQ(DebrisObject().sprites, std::vector<Sprite>{PartSprite1()});
  // From seed 1 the draws are 75, 5625, 28653, 51791.
  const double u = 75 / 65535.0 - 5625 / 65535.0;
  const double v = 28653 / 65535.0 - 51791 / 65535.0;
  for (int32_t subcode = 1; subcode <= 6; ++subcode) {
    Unit unit;
    const AnyState st = unit.init(DebrisObject(), subcode, {40, 48}, PlayingState(1));
    const GameObjectRec& r = st.objrec;
    const RealXY start = starts[static_cast<size_t>(subcode - 1)];
    EXPECT_EQ(r.speed, (RealXY{start.rx + u, start.ry + v})) << "subcode " << subcode;
    // Four draws are made, so the seed left behind is the last draw.
    EXPECT_EQ(st.gamestate.gamestate.randseed, 51791);
    EXPECT_EQ(r.pos, (Point2{40, 48}));
    EXPECT_EQ(r.size, (Size{12, 8}));
    EXPECT_EQ(r.forgetdistance, (Point2{1, 1}));
    EXPECT_EQ(r.acceleration, (RealXY{0.0, 1.0 / 12.0}));
    EXPECT_EQ(r.layer, LayerPosition{InFront{}});
    // With no bounds of any kind a piece neither collides nor bounces, so it falls out of the
    // level.
    EXPECT_EQ(r.ownbounds | r.bouncebounds | r.collidebounds, 0);
  }
}

// A difference of two draws over 65535 lies within -1 to 1, so subcode 2, starting at (0, -3.2),
// must stay within the checked box; the loop runs 676 times and feeds each init the seed the
// previous one left.
TEST(Debris, ThePiecesStayWithinOneOfTheirStartingSpeedsOverAWholePeriodOfSeeds) {
  Unit u;
  int32_t seed = 1;
  for (int i = 0; i < 65536; i += 97) {
    const AnyState st = u.init(DebrisObject(), 2, {0, 0}, PlayingState(seed));
    ASSERT_GE(st.objrec.speed.rx, -1.0);
    ASSERT_LE(st.objrec.speed.rx, 1.0);
    ASSERT_GE(st.objrec.speed.ry, -4.2);
    ASSERT_LE(st.objrec.speed.ry, -2.2);
    seed = st.gamestate.gamestate.randseed;
  }
}

// Six pieces at four draws each make 24, with each init handed the game state the previous one
// returned.
TEST(Debris, TheSixPiecesOfALogTake24RandomNumbers) {
  Unit u;
  G g = u.g(PlayingState(1));
  for (int32_t subcode = 1; subcode <= 6; ++subcode)
    g = DebrisObject().initobject(subcode, {0, 0}, 0, g).gamestate;
  int32_t expected = 1;
  for (int i = 0; i < 24; ++i) expected = random(expected).first;
  EXPECT_EQ(g.gamestate.randseed, expected);
}

// Subcodes 0 and 7 lie just outside the range 1 to 6 that the speed table covers.
TEST(DebrisDeathTest, APieceWithASubcodeOutsideOneToSixIsAnUncoveredCase) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t subcode : {0, 7}) {
    EXPECT_EXIT(Unit{}.init(DebrisObject(), subcode), testing::ExitedWithCode(1),
                exactly(uncoveredCaseText(525)))
        << "subcode " << subcode;
  }
}

// A log on the floor with the probe in the air above it ('a'), beside it
// ('s') or below it ('b', floating, pushed up).
struct LogRun {
  // Requests are kept as described text; logs and debris are counted at frame 80, debrisLater at
  // frame 299.
  std::vector<std::string> requests;  // objects requested after the level's start
  int32_t logs = 0, debris = 0, debrisLater = 0;
  int32_t cell = 0;     // the log's cell, afterwards
  int32_t touches = 0;  // collide events the log got
};

// Builds a 10 by 7 map with the floor on row 6; for a nonzero subcode its digit is written in the
// cell above the log, and subcode 0 writes nothing there.
LogRun playLog(const LogKind& log, int32_t subcode, char probeAt) {
  std::vector<std::string> rows{
      "..........", "..........", "..........", "..........",
      "..........", "..........", "##########",
  };
  // For 'b' the log hangs on row 2 and the probe starts below it on row 5; pressing up from frame
  // 5 to 30 pushes it into the log.
  const int32_t logRow = probeAt == 'b' ? 2 : 5;
  rows[static_cast<size_t>(logRow)][3] = 'L';
  if (subcode > 0) rows[static_cast<size_t>(logRow - 1)][3] = static_cast<char>('0' + subcode);
  if (probeAt == 'a') rows[2][2] = 'M';
  if (probeAt == 's') rows[5][0] = 'M';
  if (probeAt == 'b') {
    rows[5][2] = 'M';
    rows[4][2] = '1';  // the probe floats
  }
  Scenario sc;
  if (probeAt == 's') {
    sc.press(5, VkRight);
    sc.release(60, VkRight);
  }
  if (probeAt == 'b') {
    sc.press(5, VkUp);
    sc.release(30, VkUp);
  }
  LogRun run;
  Level<GameState> level = ProbeLevel(rows, {{'L', Places(log.code)}});
  // run.touches is handed over before play so it can be counted while the scenario runs.
  countTouches(level, log.code, run.touches);
  sc.play(level, 300, PlayingState(1), [&](int64_t frame) {
    // Frame 80 comes after the landing; frame 299 is the last of the 300 frames.
    if (frame == 80) {
      run.logs = static_cast<int32_t>(sc.objects(log.code).size());
      run.debris = static_cast<int32_t>(sc.objects(DebrisCode).size());
    }
    if (frame == 299) run.debrisLater = static_cast<int32_t>(sc.objects(DebrisCode).size());
  });
  // Status and cloud requests are dropped because the engine makes them at every level start.
  for (const GameRequest& r : sc.driver.requests())
    if (r.kind == GameRequest::Kind::Object && r.words[0] != StatusCode && r.words[0] != CloudCode)
      run.requests.push_back(describe(r));
  // The map is 10 cells wide, so the log's cell is logRow * 10 + 3, for example 53 for row 5.
  run.cell = sc.driver.runtime().state().boundcells[static_cast<size_t>(logRow * 10 + 3)];
  return run;
}

TEST(LogScenario, LandingOnAFullAndAnEmptyLogBreaksItForGood) {
  // The full log with subcode 0 releases one falling fly; the empty log with subcode 4 releases
  // five; column 3 and row 5 at 20 by 16 pixels a cell give (60, 80).
  const std::vector<std::pair<const LogKind*, int32_t>> cases{{&Logs[0], 0}, {&Logs[1], 4}};
  for (const auto& [log, subcode] : cases) {
    SCOPED_TRACE(log->name);
    const LogRun run = playLog(*log, subcode, 'a');
    std::vector<std::string> expected = debrisAt(60, 80);
    if (subcode == 4) {
      for (int32_t s : {0, 11, 15, 12, 14}) expected.push_back(item(FallingFlyCode, s, {60, 80}));
    } else {
      expected.push_back(item(FallingFlyCode, 0, {60, 80}));
    }
    EXPECT_EQ(run.requests, expected);
    EXPECT_EQ(run.logs, 0);
    EXPECT_EQ(run.debris, 6);
    // The pieces fall out of the level and go.
    EXPECT_EQ(run.debrisLater, 0);
    // The log's cell no longer places a log (its side bits stay).
    EXPECT_EQ(run.cell >> 8, 0);
  }
}

TEST(LogScenario, ATouchFromTheSideOrFromBelowLeavesTheLogWhole) {
  for (const LogKind& log : Logs) {
    for (char probeAt : {'s', 'b'}) {
      SCOPED_TRACE(std::string(log.name) + (probeAt == 's' ? " from the side" : " from below"));
      const LogRun run = playLog(log, 0, probeAt);
      // A touch count above zero shows the probe really met the log, so the empty request list is
      // not just from a missed contact.
      EXPECT_GT(run.touches, 0);
      EXPECT_TRUE(run.requests.empty());
      EXPECT_EQ(run.logs, 1);
      EXPECT_EQ(run.debris, 0);
    }
  }
}

// The main character's own side of the landing: it bounces and plays the
// log sound at 12000 Hz give or take 3999.
TEST(LogScenario, TheMainCharacterBouncesOffTheLogWithTheLogSound) {
  // FixtureLevel keeps the real main character instead of the probe, so its own bounce and sound
  // run.
  std::vector<std::string> rows{"..........", "..........", "..M.......", "..........",
                                "..........", "...L......", "##########"};
  Scenario sc;
  sc.play(FixtureLevel(rows, {{'L', Places(FullLogCode)}}), 120, PlayingState(1));
  std::vector<GameRequest> logSounds;
  for (const GameRequest& r : sounds(sc.driver.requests()))
    if (r.words[0] == LogsSample) logSounds.push_back(r);
  ASSERT_EQ(logSounds.size(), 1u);
  // 12000 give or take 3999 is the range 8001 to 15999.
  EXPECT_GE(logSounds[0].words[3], 8001);
  EXPECT_LE(logSounds[0].words[3], 15999);
  // The same landing also breaks the full log, so none is left.
  EXPECT_EQ(sc.objects(FullLogCode).size(), 0u);
}

}  // namespace
}  // namespace vesk::game::test

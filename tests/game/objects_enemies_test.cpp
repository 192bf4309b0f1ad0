// The walking enemy, the hazard, the bee and the hopper, and what a stomp
// does to the three that can be stomped.
#include "content/VeskGfx.h"
#include "game/Random.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

// For subcodes 0 to 2 the starting picture is subcode + 1; the sideways speed of -128 is half a
// pixel at 256 units per pixel.
TEST(Enemy, WalksLeftAtHalfAPixelAndTurnsAtWallsMapCodesAndEnemies) {
  Unit u;
  EXPECT_EQ(EnemyObject().sprites, (std::vector<Sprite>{EnemySprite1(), EnemySprite2()}));
  for (int32_t subcode : {0, 1, 2}) {
    const GameObjectRec r = u.init(EnemyObject(), subcode, {60, 96}).objrec;
    EXPECT_EQ(r.currentsprite, subcode + 1);
    EXPECT_EQ(r.offset, (Point2{-2, -2}));
    EXPECT_EQ(r.forgetdistance, (Point2{6, 4}));
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
    EXPECT_EQ(fx(r.speed.rx), -128);
    EXPECT_EQ(r.speed.ry, 0.0);
    EXPECT_EQ(r.acceleration, RealXY{});
    EXPECT_EQ(r.bounce, (FVXY{Factor{1.0}, Value{0.0}}));
    EXPECT_TRUE(r.options.mirrorleft);
    EXPECT_EQ(r.ownbounds, EnemyBound);
    EXPECT_EQ(r.bouncebounds, static_cast<int32_t>(0xC0000008u));
    EXPECT_EQ(r.collidebounds, MainCharBound);
    EXPECT_EQ(r.skipmove, -1);
    EXPECT_EQ(r.size, (Size{20, 18}));
  }
}

// It has no picture and neither bounces nor collides itself; only its own bounds are set, so
// others meet it.
TEST(Hazard, AnInvisibleBoxThatIsSolidLikeTheMapsSides) {
  Unit u;
  EXPECT_TRUE(HazardObject().sprites.empty());
  const GameObjectRec r = u.init(HazardObject(), 0, {60, 96}).objrec;
  EXPECT_EQ(r.ownbounds, static_cast<int32_t>(0x80000010u));
  EXPECT_EQ(r.bouncebounds | r.collidebounds, 0);
  EXPECT_EQ(r.speed, RealXY{});
  EXPECT_EQ(r.size, (Size{20, 16}));
}

// knockedOut flips the picture upside down, puts it in front, clears all three bounds so nothing
// meets it, adds gravity of 1/16 and keeps its map code; the sideways speed becomes minus half of
// itself (-0.5 gives 0.25, 0.5 gives -0.25) and the vertical one is set to -3 whatever it was;
// timer, skipmove, maxspeed and slowdown are left as they were.
TEST(KnockedOut, UpsideDownInFrontBoundsGoneHalfItsSpeedBackAndAHopUp) {
  GameObjectRec r;
  r.active = true;
  r.subcode = 1;
  r.size = {20, 18};
  r.pos = {60, 96};
  r.offset = {-2, -2};
  r.currentsprite = 2;
  r.displayoptions.mirrorx = true;
  r.ownbounds = EnemyBound;
  r.bouncebounds = static_cast<int32_t>(0xC0000008u);
  r.collidebounds = MainCharBound;
  r.forgetdistance = {6, 4};
  r.timer = 17;
  r.layer = AtLayer{2};
  r.speed = {-0.5, 0.25};
  r.bounce = {Factor{1.0}, Value{0.0}};
  r.maxspeed = {3.0, 4.0};
  r.slowdown = {Factor{0.5}, Value{1.0}};
  r.skipmove = 4;
  r.options.mirrorleft = true;
  GameObjectRec expected = r;
  expected.displayoptions.mirrory = true;
  expected.forgetdistance = {1, 1};
  expected.layer = InFront{};
  expected.acceleration = {0.0, 1.0 / 16.0};
  expected.speed = {0.25, -3.0};
  expected.options.keepmapcode = true;
  expected.ownbounds = expected.bouncebounds = expected.collidebounds = 0;
  EXPECT_EQ(knockedOut(r), expected);
  r.speed.rx = 0.5;
  EXPECT_EQ(knockedOut(r).speed, (RealXY{-0.25, -3.0}));
}

// Unlike the enemy and the hopper it starts with skipmove 0, so it gets a move event at its first
// step, and it bounces off things on both axes.
TEST(Bee, FliesAboutFromItsFirstStepOnAndBouncesBothWays) {
  Unit u;
  EXPECT_EQ(BeeObject().sprites, std::vector<Sprite>{BeeSprite1()});
  for (int32_t subcode : {0, 1}) {
    const GameObjectRec r = u.init(BeeObject(), subcode, {60, 96}).objrec;
    EXPECT_EQ(r.currentsprite, subcode + 1);
    EXPECT_EQ(r.offset, (Point2{0, -3}));
    EXPECT_EQ(r.forgetdistance, (Point2{6, 4}));
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
    EXPECT_EQ(r.speed, (RealXY{-0.5, 0.0}));
    EXPECT_EQ(r.acceleration, RealXY{});
    EXPECT_EQ(r.bounce, (FVXY{Factor{1.0}, Factor{1.0}}));
    EXPECT_EQ(r.skipmove, 0);
    EXPECT_TRUE(r.options.mirrorleft);
    EXPECT_EQ(r.ownbounds, EnemyBound);
    EXPECT_EQ(r.bouncebounds, static_cast<int32_t>(0xC0000008u));
    EXPECT_EQ(r.collidebounds, MainCharBound);
    EXPECT_EQ(r.size, (Size{20, 16}));
  }
}

// The draws that follow `seed`, in order.
std::vector<int32_t> drawsAfter(int32_t seed, int n) {
  // The seed itself is not among the draws: each draw is fed back as the next seed, so out[0] is
  // the first draw after `seed`.
  std::vector<int32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(seed = random(seed).first);
  return out;
}

// One move event from `seed`: six draws, in the order turn, sideways nudge
// (two), up-down nudge (two), gap to the next move.
TEST(Bee, EachMoveTakesSixDrawsTurnNudgeNudgeGap) {
  Unit u;
  for (int32_t seed : {1, 4242, 65536}) {
    AnyState st = u.init(BeeObject(), 0, {60, 96}, PlayingState(seed));
    st.objrec.speed = {-0.75, 0.5};
    const AnyState after = BeeObject().move(st);
    const std::vector<int32_t> d = drawsAfter(seed, 6);
    // A turn draw of 1 mod 30 flips the sign of the sideways speed; otherwise it keeps -0.75.
    const double rx = d[0] % 30 == 1 ? 0.75 : -0.75;
    // Each nudge is the difference of two draws scaled to 0..1, so the sideways one lies within
    // plus or minus 0.05 and the vertical within plus or minus 0.085; the vertical speed also
    // gains 0.005 on every move.
    const double d1 = 0.05 * (d[1] / 65535.0 - d[2] / 65535.0);
    const double d2 = 0.085 * (d[3] / 65535.0 - d[4] / 65535.0);
    EXPECT_EQ(after.objrec.speed, (RealXY{rx + d1, 0.5 + d2 + 0.005})) << "seed " << seed;
    // The gap is the sixth draw mod 25, so 0 to 24 frames, and that draw is left as the game's
    // seed.
    EXPECT_EQ(after.objrec.skipmove, d[5] % 25) << "seed " << seed;
    EXPECT_EQ(after.gamestate.gamestate.randseed, d[5]);
    // Apart from speed and skipmove the move leaves the record untouched.
    GameObjectRec rest = after.objrec;
    rest.speed = st.objrec.speed;
    rest.skipmove = st.objrec.skipmove;
    EXPECT_EQ(rest, st.objrec);
  }
}

TEST(Bee, ATurnDrawOfOneNegatesTheSidewaysSpeedBeforeTheNudge) {
  Unit u;
  int32_t seed = 1;
  while (random(seed).first % 30 != 1) seed = random(seed).first;
  AnyState st = u.init(BeeObject(), 0, {60, 96}, PlayingState(seed));
  st.objrec.speed = {-0.5, 0.0};
  const std::vector<int32_t> d = drawsAfter(seed, 3);
  // The turn is applied first (-0.5 becomes 0.5) and the nudge added to it.
  EXPECT_EQ(BeeObject().move(st).objrec.speed.rx, 0.5 + 0.05 * (d[1] / 65535.0 - d[2] / 65535.0));
}

// In real frames: the first move event comes with the bee's first step, and
// each next one k + 1 frames after a move event that drew k (the very next
// frame for k = 0).
TEST(BeeScenario, MoveEventsComeAtTheGapsTheBeeDraws) {
  Level<GameState> level = ProbeLevel({"M..........", "...........", ".....b.....", "==========="},
                                      {{'b', Places(BeeCode)}});
  std::vector<std::pair<int64_t, int32_t>> moves;  // (frame, gap drawn)
  Scenario sc;
  // Wraps each bee type's move, keeping the original as `inner`, to log the frame of every move
  // event and the gap it drew.
  for (VeskObject& type : level.objects)
    if (type.objtype == BeeCode)
      type.move = [&moves, &sc, inner = type.move](AnyState st) {
        st = inner(std::move(st));
        moves.emplace_back(sc.driver.frame(), st.objrec.skipmove);
        return st;
      };
  sc.play(level, 1500, PlayingState(3));
  ASSERT_GT(moves.size(), 10u);
  // The first move event comes in frame 0, the bee's first step.
  EXPECT_EQ(moves[0].first, 0);
  bool sawZero = false;
  for (size_t i = 1; i < moves.size(); ++i) {
    // A gap of k drawn at one move event puts the next k + 1 frames later.
    EXPECT_EQ(moves[i].first - moves[i - 1].first, moves[i - 1].second + 1) << "move " << i;
    sawZero = sawZero || moves[i - 1].second == 0;
  }
  // With seed 3 at least one gap must be 0, or the next-frame case goes untested.
  EXPECT_TRUE(sawZero) << "no gap of 0 drawn: pick another seed";
}

// It moves a whole pixel left, twice the enemy's speed, under gravity of 1/16, bounces up by 2 and
// also collides with water.
TEST(Hopper, HopsLeftUnderGravityAndCollidesWithWaterToo) {
  Unit u;
  EXPECT_EQ(HopperObject().sprites, (std::vector<Sprite>{HopperAnimation1(), HopperAnimation2()}));
  const GameObjectRec r = u.init(HopperObject(), 1, {60, 96}).objrec;
  EXPECT_EQ(r.currentsprite, 1);
  EXPECT_EQ(r.offset, (Point2{0, 0}));
  EXPECT_EQ(r.forgetdistance, (Point2{8, 4}));
  EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
  EXPECT_EQ(r.acceleration, (RealXY{0.0, 1.0 / 16.0}));
  EXPECT_EQ(r.speed, (RealXY{-1.0, 0.0}));
  EXPECT_EQ(r.bounce, (FVXY{Factor{1.0}, Value{2.0}}));
  EXPECT_EQ(r.skipmove, -1);
  EXPECT_TRUE(r.options.mirrorleft);
  EXPECT_EQ(r.ownbounds, EnemyBound);
  EXPECT_EQ(r.bouncebounds, static_cast<int32_t>(0x80000008u));
  EXPECT_EQ(r.collidebounds, WaterBound | MainCharBound);
  EXPECT_EQ(r.size, (Size{20, 20}));
}

// A vertical speed strictly below -0.5 shows picture 2: -0.5 - 1/256, one step past, already does,
// while -0.5 itself shows 1, whichever picture was up; nothing else in the record changes.
TEST(Hopper, AtEachAnimationEndItShowsTheRisingPictureOnlyWhenRisingFasterThanHalfAPixel) {
  Unit u;
  // vertical speed -> sprite
  const std::vector<std::pair<double, int32_t>> cases{
      {-2.0, 2}, {-0.5 - 1.0 / 256, 2}, {-0.5, 1}, {0.0, 1}, {1.5, 1}};
  for (const auto& [ry, sprite] : cases) {
    for (int32_t showing : {1, 2}) {
      AnyState st = u.init(HopperObject());
      st.objrec.speed.ry = ry;
      st.objrec.currentsprite = showing;
      GameObjectRec expected = st.objrec;
      expected.currentsprite = sprite;
      EXPECT_EQ(HopperObject().animation(st).objrec, expected) << "ry " << ry;
    }
  }
}

// What each creature does when something meets it: (type, side, other code)
// -> knocked out or not, and the requests it makes.
struct Meeting {
  const char* name;
  // Returns the creature's object type, so each row can init and collide it.
  const VeskObject& (*type)();
  DirectionSet d;
  int32_t other;
  bool knocked;
  std::vector<std::string> said;
};

// Only the main character meeting a creature from above, alone or together with below, knocks it
// out; sides, below and other codes change nothing. Water met from below, alone or with above,
// gives the creature's intoWater requests, which only the hopper has.
TEST(Stompable, CollideTable) {
  const std::vector<std::string> none;
  // The hopper at (60, 96) splashes just above (60, 112).
  const std::vector<std::string> splash{"object code=257 subcode=1 x=60 y=101",
                                        "object code=257 subcode=2 x=60 y=101",
                                        "object code=257 subcode=3 x=60 y=101"};
  // A creature with what it asks for on a stomp and on coming down onto water.
  struct Creature {
    const char* name;
    const VeskObject& (*type)();
    std::vector<std::string> stomp;      // the requests of a stomp
    std::vector<std::string> intoWater;  // those of coming down onto water
  };
  const std::vector<Creature> creatures{
      {"enemy", EnemyObject, none, none},
      {"bee", BeeObject, {"sound id=10 frequency=0 volume=8888 pan=0 delay=0"}, none},
      {"hopper", HopperObject, {"sound id=9 frequency=0 volume=9000 pan=0 delay=0"}, splash}};
  std::vector<Meeting> table;
  for (const auto& [name, type, stomp, intoWater] : creatures) {
    table.push_back({name, type, FromAbove, MainCharCode, true, stomp});
    table.push_back({name, type, AboveAndBelow, MainCharCode, true, stomp});
    for (DirectionSet d : {FromBelow, FromLeft, FromRight, Overlapping})
      table.push_back({name, type, d, MainCharCode, false, none});
    for (int32_t other : {EnemyCode, BeeCode, HopperCode, FullLogCode, SpringCode})
      table.push_back({name, type, FromAbove, other, false, none});
    table.push_back({name, type, FromBelow, WaterCode, false, intoWater});
    table.push_back({name, type, AboveAndBelow, WaterCode, false, intoWater});
    for (DirectionSet d : {FromAbove, FromLeft, FromRight, Overlapping})
      table.push_back({name, type, d, WaterCode, false, none});
  }
  for (const Meeting& m : table) {
    Unit u;
    const VeskObject& type = m.type();
    const AnyState before = u.init(type, 0, {60, 96}, PlayingState(1));
    // Cleared after init, so only the requests of the collision are compared.
    u.driver.clearRequests();
    const AnyState after = collide(type, before, m.d, m.other);
    const std::string where = std::string(m.name) + " met by " + std::to_string(m.other) +
                              " with sides " + std::to_string(m.d.top) + std::to_string(m.d.left) +
                              std::to_string(m.d.bottom) + std::to_string(m.d.right);
    // The creature's collision never changes the game state, a stomp included; the score for a
    // stomp is not added here.
    EXPECT_EQ(after.objrec, m.knocked ? knockedOut(before.objrec) : before.objrec) << where;
    EXPECT_EQ(u.said(), m.said) << where;
    EXPECT_EQ(after.gamestate.gamestate, before.gamestate.gamestate) << where;
  }
}

// The probe falls onto a creature on the floor, then walks far right and back.
struct Stomp {
  // Detected as the first frame in which the creature's own bounds read 0.
  int64_t frame = -1;        // the frame the creature was knocked out in
  int32_t speedxBefore = 0;  // in the frame before
  int32_t speedx = 0, speedy = 0, display = 0, bounds = -1, layer = 0;
  // The smallest and largest y seen, so highest is the one higher on the screen.
  int32_t highest = 0, lowest = 0;  // its y after the stomp
  int64_t gone = -1;                // the frame it was removed in
  int32_t back = -1;                // creatures of its code at the end
  // Trees counted with the probe far right and back again, to show objects that leave the view are
  // removed and made anew.
  int32_t treesFar = -1, treesBack = -1;
  std::vector<std::string> sounds;
  int32_t cell = -1;
};

// The floors of the play levels under walking creatures are solid on top only.
Stomp stomp(int32_t code, int32_t row, int32_t column) {
  // Seven empty rows of 70 cells, a tree at row 1 column 5, the probe at row 2 column 2 and the
  // creature at the given cell, then a floor row appended as row 7.
  std::vector<std::string> rows(7, std::string(70, '.'));
  rows[1][5] = 't';
  rows[2][2] = 'M';
  rows[static_cast<size_t>(row)][static_cast<size_t>(column)] = 'c';
  rows.push_back(std::string(70, '='));
  Scenario sc;
  // The probe waits until frame 250, walks right for 200 frames and left for 200, so the view
  // moves away from the start and back.
  sc.press(250, VkRight);
  sc.release(450, VkRight);
  sc.press(451, VkLeft);
  sc.release(651, VkLeft);
  Stomp s;
  sc.play(ProbeLevel(rows, {{'c', Places(code)}, {'t', Places(TreeCode)}}), 660, PlayingState(1),
          [&](int64_t frame) {
            const auto them = sc.objects(code);
            // Until the stomp its speed is saved each frame, so speedxBefore holds the value from
            // the frame before the knockout.
            if (s.frame < 0 && them.size() == 1) {
              const ObjectEntry& c = *them[0];
              if (c.ownbounds == 0) {
                s.frame = frame;
                s.speedx = c.speedx;
                s.speedy = c.speedy;
                s.display = c.displayoptions;
                s.bounds = c.ownbounds | c.bouncebounds | c.collidebounds;
                s.layer = c.layer;
                s.highest = s.lowest = c.posy;
              } else {
                s.speedxBefore = c.speedx;
              }
            } else if (s.frame >= 0 && s.gone < 0) {
              if (them.empty()) {
                s.gone = frame;
              } else {
                s.highest = std::min(s.highest, them[0]->posy);
                s.lowest = std::max(s.lowest, them[0]->posy);
              }
            }
            // Frame 450 is when Right is released, the probe at its farthest; 659 is the last
            // frame.
            if (frame == 450) s.treesFar = static_cast<int32_t>(sc.objects(TreeCode).size());
            if (frame == 659) {
              s.treesBack = static_cast<int32_t>(sc.objects(TreeCode).size());
              s.back = static_cast<int32_t>(them.size());
            }
          });
  s.sounds = described(sc.driver.requests(), GameRequest::Kind::Sound);
  // Reads the level's cell where the creature was placed, checked below.
  s.cell = sc.driver.runtime().state().boundcells[static_cast<size_t>(row * 70 + column)];
  return s;
}

// Enemy and bee stand on the floor at row 6; the hopper at row 5 column 4 has the empty cell at
// row 6 below it.
TEST(StompScenario, EnemyBeeAndHopperAreKnockedOutFallOutOfTheLevelAndNeverComeBack) {
  // A hopper is placed with an empty cell under it, as in the play levels.
  const std::vector<std::tuple<const char*, int32_t, int32_t, int32_t, std::vector<std::string>>>
      cases{
          {"enemy", EnemyCode, 6, 3, {}},
          {"bee", BeeCode, 6, 3, {"sound id=10 frequency=0 volume=8888 pan=0 delay=0"}},
          {"hopper", HopperCode, 5, 4, {"sound id=9 frequency=0 volume=9000 pan=0 delay=0"}},
      };
  for (const auto& [name, code, row, column, said] : cases) {
    SCOPED_TRACE(name);
    const Stomp s = stomp(code, row, column);
    ASSERT_GE(s.frame, 0) << "the probe never landed on it";
    EXPECT_EQ(s.sounds, said);
    EXPECT_NE(s.display & 0x8, 0) << "not upside down";
    EXPECT_EQ(s.bounds, 0);
    EXPECT_EQ(s.layer, Int32Max) << "not in front";
    // Half its sideways speed the other way (as the runtime keeps it), and 3 up.
    if (code != BeeCode) {
      EXPECT_EQ(s.speedx, -s.speedxBefore / 2);
    }
    // -768 is 3 pixels up at 256 units per pixel.
    EXPECT_EQ(s.speedy, -768);
    // It rises, then falls out of the level and goes.
    EXPECT_LT(s.highest, s.lowest);
    // Its lowest y passes 8 * 16 = 128.
    EXPECT_GT(s.lowest, 8 * 16);
    EXPECT_GT(s.gone, s.frame);
    // It is removed before frame 250, when the probe starts walking.
    EXPECT_LT(s.gone, 250) << "gone only when the view moved";
    EXPECT_EQ(s.cell >> 8, 0);
    // The tree has gone with the probe far right and is back with it, but the creature is never
    // made again.
    EXPECT_EQ(s.treesFar, 0);
    EXPECT_EQ(s.treesBack, 1);
    EXPECT_EQ(s.back, 0);
  }
}

// The probe drops onto the enemy below it: one stomp scores 100 and sends one flash, and no flash
// is left by frame 80.
TEST(StompScenario, TheMainCharacterScoresAndFlashesOnAStomp) {
  const std::vector<std::string> rows{"..........", "..........", "..M.......", "..........",
                                      "..........", "..........", "...E......", "=========="};
  Scenario sc;
  sc.play(FixtureLevel(rows, {{'E', Places(EnemyCode)}}), 80, PlayingState(1));
  EXPECT_EQ(sc.states.back().score, 100);
  std::vector<std::string> flashes;
  for (const GameRequest& r : sc.driver.requests())
    if (r.kind == GameRequest::Kind::Object && r.words[0] == FlashCode)
      flashes.push_back(describe(r));
  EXPECT_EQ(flashes.size(), 1u);
  EXPECT_EQ(sc.objects(FlashCode).size(), 0u);
}

// Walking along a row: the enemy turns at a cell holding a map code; the
// hopper hops over it and turns only at the level's left edge.
TEST(WalkScenario, TheEnemyTurnsAtAMapCodeTheHopperDoesNot) {
  // The map code 5 sits at row 3 column 2 and the creature starts at row 2 column 8, on the floor
  // row 3 shares.
  const std::vector<std::string> rows{"M...........", "............", "........c...",
                                      "..5.........", "============"};
  for (int32_t code : {EnemyCode, HopperCode}) {
    Scenario sc;
    std::vector<int32_t> turns;
    int32_t leftmost = 1000;
    sc.play(ProbeLevel(rows, {{'c', Places(code)}}), 400, PlayingState(), [&](int64_t) {
      for (const ObjectEntry* c : sc.objects(code)) {
        // Logs the speed only when its sign changes, so the list holds the speed after each turn.
        if (turns.empty() || (turns.back() < 0) != (c->speedx < 0)) turns.push_back(c->speedx);
        leftmost = std::min(leftmost, c->posx);
      }
    });
    if (code == EnemyCode) {
      // The enemy turns once at the map code and walks back; its leftmost x of 60 is the map code
      // cell's right edge.
      EXPECT_EQ(turns, (std::vector<int32_t>{-128, 128}));
      EXPECT_EQ(leftmost, 60) << "it stopped short of the map code at 40..59";
    } else {
      ASSERT_GE(turns.size(), 2u);
      // The hopper moves at 256, a whole pixel, and its first turn comes with x at 0.
      EXPECT_EQ(turns[0], -256);
      EXPECT_EQ(turns[1], 256);
      EXPECT_EQ(leftmost, 0) << "it turned before the level's edge";
    }
  }
}

// Two enemies walk in a walled room while the probe waits on the shelf above.
TEST(WalkScenario, TwoEnemiesTurnAtEachOther) {
  // The probe waits on a shelf out of their way.
  const std::vector<std::string> rows{"..........M.", "..........##", "#..c...c...#",
                                      "============"};
  Scenario sc;
  std::vector<int32_t> first, second;
  sc.play(ProbeLevel(rows, {{'c', Places(EnemyCode)}}), 190, PlayingState(), [&](int64_t) {
    const auto them = sc.objects(EnemyCode);
    if (them.size() != 2) return;
    // Pairs each enemy's speed with its own list and appends only changes; which list an enemy
    // gets follows the order objects() returns.
    for (auto [v, speeds] :
         {std::pair{them[0]->speedx, &first}, std::pair{them[1]->speedx, &second}})
      if (speeds->empty() || speeds->back() != v) speeds->push_back(v);
  });
  // The left one turns at the wall, meets the right one and both turn.
  EXPECT_EQ(first, (std::vector<int32_t>{-128, 128, -128}));
  // Within 190 frames the right enemy turns only once, on meeting the left one coming back from
  // the wall.
  EXPECT_EQ(second, (std::vector<int32_t>{-128, 128}));
}

}  // namespace
}  // namespace vesk::game::test

// Water, splashes and the stomp flash: what they are, where they are drawn
// and how long the short ones live.
#include "content/VeskGfx.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

TEST(Water, ASurfaceOnlyCarriesTheWaterBoundDrawn11PixelsAboveItsBox) {
  Unit u;
  EXPECT_EQ(WaterObject().sprites, std::vector<Sprite>{WaterSprite1()});
  const GameObjectRec r = u.init(WaterObject(), 0, {60, 200}).objrec;
  EXPECT_EQ(r.pos, (Point2{60, 200}));
  EXPECT_EQ(r.offset, (Point2{0, -11}));
  EXPECT_EQ(r.size, (Size{20, 8}));
  EXPECT_EQ(r.ownbounds, WaterBound);
  EXPECT_EQ(r.bouncebounds | r.collidebounds, 0);
  EXPECT_EQ(r.layer, LayerPosition{AtLayer{4}});
  EXPECT_EQ(r.speed, RealXY{});
}

TEST(Splash, ThreePiecesAroundOnePointTheLeftOneMirrored) {
  Unit u;
  EXPECT_EQ(SplashObject().sprites,
            (std::vector<Sprite>{WaterAnimation2(), WaterAnimation2(), WaterAnimation3()}));
  // subcode -> offset, mirrored
  const std::vector<std::tuple<int32_t, Point2, bool>> pieces{
      {1, {-20, -12}, true}, {2, {20, -12}, false}, {3, {0, 12}, false}};
  for (const auto& [subcode, offset, mirrored] : pieces) {
    const AnyState st = u.init(SplashObject(), subcode, {100, 39});
    const GameObjectRec& r = st.objrec;
    EXPECT_EQ(r.currentsprite, subcode);
    EXPECT_EQ(r.offset, offset) << "subcode " << subcode;
    EXPECT_EQ(r.displayoptions,
              (DisplayOptions{false, false, mirrored, false, Rotation::NoRotation}));
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{4}});
    EXPECT_EQ(r.size, (Size{20, 14}));
    EXPECT_EQ(r.ownbounds | r.bouncebounds | r.collidebounds, 0);
    EXPECT_FALSE(SplashObject().animation(st).objrec.active);
  }
}

TEST(SplashDeathTest, APieceWithASubcodeOutsideOneToThreeIsAnUncoveredCase) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t subcode : {0, 4}) {
    EXPECT_EXIT(Unit{}.init(SplashObject(), subcode), testing::ExitedWithCode(1),
                exactly(uncoveredCaseText(664)))
        << "subcode " << subcode;
  }
}

TEST(Splash, SpawnSplashRequestsTheThreePieces11PixelsAboveThePoint) {
  Unit u;
  spawnSplash(100, 50, u.g());
  EXPECT_EQ(u.said(), (std::vector<std::string>{"object code=257 subcode=1 x=100 y=39",
                                                "object code=257 subcode=2 x=100 y=39",
                                                "object code=257 subcode=3 x=100 y=39"}));
}

TEST(Flash, PlaysOnceInFrontOfTheLevelsLayersWhateverItsSubcode) {
  Unit u;
  EXPECT_EQ(FlashObject().sprites, std::vector<Sprite>{FlashAnimation1()});
  const GameObjectRec zero = u.init(FlashObject(), 0, {106, 70}).objrec;
  EXPECT_EQ(zero.layer, LayerPosition{AtLayer{4}});
  EXPECT_EQ(zero.size, (Size{24, 20}));
  EXPECT_EQ(zero.offset, (Point2{0, 0}));
  EXPECT_EQ(zero.speed, RealXY{});
  EXPECT_EQ(zero.ownbounds | zero.bouncebounds | zero.collidebounds, 0);
  GameObjectRec seven = u.init(FlashObject(), 7, {106, 70}).objrec;
  seven.subcode = 0;
  EXPECT_EQ(seven, zero);
  EXPECT_FALSE(FlashObject().animation(u.init(FlashObject())).objrec.active);
}

// The objects of one code as they come and go: when each was first seen,
// where its picture was drawn then, and how many frames it lived (-1 while
// it lives), in the order they came.
struct Lives {
  std::vector<int64_t> born;
  std::vector<int64_t> lived;
  std::vector<Point2> drawnAt;      // top-left corner of the picture
  std::map<int32_t, size_t> alive;  // object id -> index of the one alive with it
};

void watchLives(Scenario& sc, int32_t code, Lives& l, int64_t frame) {
  std::map<int32_t, size_t> now;
  for (const ObjectEntry* o : sc.objects(code)) {
    if (const auto it = l.alive.find(o->objectid); it != l.alive.end()) {
      now.insert(*it);
      continue;
    }
    now[o->objectid] = l.born.size();
    l.born.push_back(frame);
    l.drawnAt.push_back({o->posx + o->offsetx, o->posy + o->offsety});
    l.lived.push_back(-1);
  }
  for (const auto& [id, i] : l.alive)
    if (now.count(id) == 0) l.lived[i] = frame - l.born[i];
  l.alive = std::move(now);
}

TEST(FlashScenario, TwoFlashesInQuickSuccessionEachGoAfterTheir15Frames) {
  Scenario sc;
  sc.tap(5, VkSpace);
  sc.tap(9, VkSpace);
  Lives l;
  sc.play(ProbeLevel({"........", "..M.....", "########"}), 40, PlayingState(),
          [&](int64_t frame) { watchLives(sc, FlashCode, l, frame); });
  EXPECT_EQ(l.lived, (std::vector<int64_t>{15, 15}));
  ASSERT_EQ(l.born.size(), 2u);
  EXPECT_EQ(l.born[1] - l.born[0], 4);
}

// A hopper drops onto the water: each time it comes down onto the surface
// it makes a splash just above the point 16 pixels below its top; it falls
// through the water.
TEST(SplashScenario, AHopperComingDownOntoWaterSplashesAndEachPieceGoesWhenItHasPlayed) {
  const std::vector<std::string> rows{"M.........", "..........", "....H.....", "..........",
                                      "..........", "..........", "..........", "..WWWWW...",
                                      "##.....###", "##########"};
  Scenario sc;
  Lives l;
  int32_t hopperX = 0, hopperY = 0, waterX = 0, waterDrawnY = 0;
  sc.play(ProbeLevel(rows, {{'H', Places(HopperCode)}, {'W', Places(WaterCode)}}), 120,
          PlayingState(), [&](int64_t frame) {
            const size_t before = l.born.size();
            watchLives(sc, SplashCode, l, frame);
            if (before == 0 && !l.born.empty())
              for (const ObjectEntry* h : sc.objects(HopperCode)) {
                hopperX = h->posx;
                hopperY = h->posy;
              }
            if (frame == 0) {
              const ObjectEntry* w = sc.objects(WaterCode).at(0);
              waterX = w->posx;
              waterDrawnY = w->posy + w->offsety;
            }
          });
  // The first water cell is at (40, 112), its picture 11 pixels above.
  EXPECT_EQ(waterX, 40);
  EXPECT_EQ(waterDrawnY, 101);
  ASSERT_GE(l.born.size(), 3u);
  EXPECT_EQ(l.born.size() % 3, 0u);
  // The first splash's pieces: left and right 20 pixels off and 12 up, the third 12 down.
  EXPECT_EQ(l.born[0], l.born[2]);
  const int32_t x = l.drawnAt[2].x, y = l.drawnAt[2].y - 12;
  EXPECT_EQ(l.drawnAt[0], (Point2{x - 20, y - 12}));
  EXPECT_EQ(l.drawnAt[1], (Point2{x + 20, y - 12}));
  // The splash stands at the hopper's x, 16 - 11 pixels below its top, as the
  // hopper stood at the end of the frame it came down onto the surface.
  EXPECT_EQ(x, hopperX);
  EXPECT_EQ(y, hopperY + 16 - 11);
  // The two upper pieces play 60 frames, the lower one 50: it goes first.
  EXPECT_EQ(l.lived[0], 60);
  EXPECT_EQ(l.lived[1], 60);
  EXPECT_EQ(l.lived[2], 50);
}

TEST(SplashScenario, TheMainCharacterEnteringWaterSplashesWithTheWaterSound) {
  const std::vector<std::string> rows{"..........", "..M.......", "..........", "..........",
                                      "..WWWW....", "##....####", "##########"};
  Scenario sc;
  sc.play(FixtureLevel(rows, {{'W', Places(WaterCode)}}), 60);
  std::vector<std::string> splash, water;
  for (const GameRequest& r : sc.driver.requests()) {
    if (r.kind == GameRequest::Kind::Object && r.words[0] == SplashCode)
      splash.push_back(describe(r));
    if (r.kind == GameRequest::Kind::Sound && r.words[0] == WaterSample)
      water.push_back(describe(r));
  }
  // The character stands at x = 2 x 20 + 10; the water's top is at 64.
  EXPECT_EQ(splash, (std::vector<std::string>{"object code=257 subcode=1 x=50 y=53",
                                              "object code=257 subcode=2 x=50 y=53",
                                              "object code=257 subcode=3 x=50 y=53"}));
  EXPECT_EQ(water, std::vector<std::string>{"sound id=3 frequency=0 volume=8888 pan=0 delay=0"});
}

}  // namespace
}  // namespace vesk::game::test

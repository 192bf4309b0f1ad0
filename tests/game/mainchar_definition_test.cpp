// The main character as it is created: where it stands, what it is and
// meets, how the runtime moves it, and the view that follows it.
#include <gtest/gtest.h>

#include "tests/game/mainchar_fixture.h"

namespace vesk::game::test {
namespace {

TEST(MainCharDefinition, StandsOnTheBottomOfItsCellWithThreeHeartsAndTheViewOnIt) {
  MainCharUnit u;
  AnyState st = u.init(u.type, 0, {200, 96});
  EXPECT_EQ(st.objrec.pos, (Point2{210, 80}));
  EXPECT_EQ(st.objrec.size, (Size{20, 32}));
  EXPECT_EQ(st.objrec.currentsprite, modeSprite(StandMode));
  EXPECT_EQ(mc(st), MainCharState{});
  EXPECT_EQ(mc(st).health, 3);
  EXPECT_EQ(u.said(), (std::vector<std::string>{"focus 132 50 132 52 2 3"}));
}

TEST(MainCharDefinition, IsTheMainCharacterAndMeetsWaterEnemiesTheEndItemsLogsAndHazards) {
  MainCharUnit u;
  const GameObjectRec r = u.init(u.type).objrec;
  EXPECT_EQ(r.ownbounds, MainCharBound);
  EXPECT_EQ(r.bouncebounds, MapBoundsBit);
  EXPECT_EQ(r.collidebounds,
            WaterBound | EnemyBound | EndingBound | ItemBound | LogBound | HazardBound);
  EXPECT_EQ(r.collidebounds, 126);
  EXPECT_FALSE((r.collidebounds & StatusBound) != 0);
}

TEST(MainCharDefinition, FallsRunsAndBouncesAsTheRuntimeIsToldTo) {
  MainCharUnit u;
  const GameObjectRec r = throughRuntime(u.init(u.type).objrec);
  EXPECT_EQ(rfx(r.acceleration.rx), 0);
  EXPECT_EQ(rfx(r.acceleration.ry), 32);  // 1/8 down
  EXPECT_EQ(rfx(r.maxspeed.rx), 512);     // 2.0
  EXPECT_EQ(rfx(r.maxspeed.ry), 1536);    // 6.0
  EXPECT_EQ(r.slowdown,
            (FVXY{Factor{1.0 / 16.0}, Value{0.0}}));  // loses a sixteenth a frame sideways
  EXPECT_EQ(r.bounce,
            (FVXY{Value{0.0}, Factor{1.0 / 16.0}}));  // stops at walls, a sixteenth back off floors
  EXPECT_EQ(r.offset, (Point2{-2, -2}));
  EXPECT_EQ(r.layer, LayerPosition{AtLayer{3}});
  EXPECT_EQ(r.forgetdistance, (Point2{10000, 10000}));
  EXPECT_TRUE(r.options.getkeys);
  EXPECT_FALSE(r.options.keyrepeat);
  EXPECT_TRUE(r.options.mirrorleft);
  EXPECT_FALSE(r.options.leavemap);
}

TEST(MainCharDefinition, ShowsOneSpritePerModeAndOnlyTheLastLoops) {
  const VeskObject& t = MainCharObject();
  EXPECT_EQ(t.objtype, MainCharCode);
  ASSERT_EQ(t.sprites.size(), 6u);
  for (size_t i = 0; i < 5; ++i) EXPECT_FALSE(t.sprites[i].loop) << i;
  EXPECT_TRUE(t.sprites[5].loop);
  const VeskObject& title = TitleMainCharObject();
  EXPECT_EQ(title.objtype, MainCharCode);
  EXPECT_EQ(title.sprites, t.sprites);
}

}  // namespace
}  // namespace vesk::game::test

// Scenery: the three clouds fixed on the screen, trees and tile-set pieces.
#include "content/VeskGfx.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

// Each case creates the cloud at (-1, -1), yet expects the point from the table: the subcode alone
// decides where it sits, so subcode 2 always lands at (88, 28). A cloud stays fixed on the screen,
// may leave the map and carries no bounds, so nothing collides with it or bounces off it.
TEST(Cloud, EachSubcodeHasItsScreenPointWhereverItWasCreated) {
  Unit u;
  const std::vector<std::pair<int32_t, Point2>> cases{{1, {36, 50}}, {2, {88, 28}}, {3, {240, 43}}};
  for (const auto& [subcode, at] : cases) {
    const GameObjectRec r = u.init(CloudObject(), subcode, {-1, -1}).objrec;
    EXPECT_EQ(r.pos, at) << "subcode " << subcode;
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{1}});
    EXPECT_TRUE(r.options.screenfixed);
    EXPECT_TRUE(r.options.leavemap);
    EXPECT_EQ(r.size, (Size{40, 24}));
    // ORing the three bound masks checks that all three are zero with one comparison.
    EXPECT_EQ(r.ownbounds | r.bouncebounds | r.collidebounds, 0);
  }
  // All three subcodes share this single sprite and differ only in position.
  EXPECT_EQ(CloudObject().sprites, std::vector<Sprite>{CloudSprite2()});
}

TEST(CloudDeathTest, ASubcodeOtherThanOneToThreeIsAnUncoveredCase) {
  // The threadsafe death-test style re-runs the test binary for the child process instead of
  // forking the running one.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int32_t subcode : {0, 4}) {
    // Subcodes 0 and 4 sit just outside the valid range of 1 to 3. Each must end the process with
    // exit code 1 and exactly the text that uncoveredCaseText builds for 286.
    EXPECT_EXIT(Unit{}.init(CloudObject(), subcode), testing::ExitedWithCode(1),
                exactly(uncoveredCaseText(286)))
        << "subcode " << subcode;
  }
}

// The sprite list is ordered Tree2, Tree1, Tree3. The current sprite is the subcode plus one, so
// subcode 3 gives sprite 4, one past the three pictures, which NotDrawnScenario relies on.
TEST(Tree, TheSubcodePicksOneOfThreePicturesDrawnFrom16PixelsAboveTheCell) {
  Unit u;
  EXPECT_EQ(TreeObject().sprites,
            (std::vector<Sprite>{TreeSprite2(), TreeSprite1(), TreeSprite3()}));
  for (int32_t subcode : {0, 1, 2, 3}) {
    const GameObjectRec r = u.init(TreeObject(), subcode, {40, 64}).objrec;
    EXPECT_EQ(r.currentsprite, subcode + 1);
    EXPECT_EQ(r.pos, (Point2{40, 64}));
    // The picture is drawn 16 pixels above the object's position, while its 20 by 32 box keeps the
    // position as its corner.
    EXPECT_EQ(r.offset, (Point2{0, -16}));
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{4}});
    EXPECT_EQ(r.size, (Size{20, 32}));
  }
}

// Each in-front type has its own object code (28, 29, 30) and a single sprite. Placed at (60, 32),
// it keeps that point and has no speed.
TEST(InFront, EachOfTheThreeShowsItsTileOverTheTilesWhereItWasPlaced) {
  Unit u;
  const std::vector<std::tuple<const VeskObject*, int32_t, Sprite>> cases{
      {&InFrontObject1(), 28, InFrontSprite1()},
      {&InFrontObject2(), 29, InFrontSprite2()},
      {&InFrontObject3(), 30, InFrontSprite3()}};
  for (const auto& [type, code, sprite] : cases) {
    EXPECT_EQ(type->objtype, code);
    EXPECT_EQ(type->sprites, std::vector<Sprite>{sprite});
    const GameObjectRec r = u.init(*type, 0, {60, 32}).objrec;
    EXPECT_EQ(r.pos, (Point2{60, 32}));
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{4}});
    EXPECT_EQ(r.size, (Size{20, 16}));
    EXPECT_EQ(r.speed, RealXY{});
  }
}

// A level twice as wide as the screen; the probe walks right and the view follows.
const std::vector<std::string> WideFloor{
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "........................................",
    "........................................", "..M.....................................",
    "########################################",
};

TEST(CloudScenario, TheThreeCloudsStayAtTheirScreenPointsWhileTheViewScrolls) {
  Scenario sc;
  sc.press(1, VkRight);
  int32_t viewMoved = 0;
  std::vector<Point2> clouds;
  sc.play(ProbeLevel(WideFloor), 120, PlayingState(), [&](int64_t frame) {
    // Only the last of the 120 frames is sampled, after the view has had time to scroll.
    if (frame != 119) return;
    viewMoved = sc.driver.runtime().state().viewx;
    // The clouds are compared in the order they appear, which matches subcodes 1, 2, 3 as the
    // level starter requests them.
    for (const ObjectEntry* c : sc.objects(CloudCode)) clouds.push_back({c->posx, c->posy});
  });
  EXPECT_GT(viewMoved, 100);
  // The view moved by more than 100, yet every cloud still holds the screen point its subcode gave
  // it.
  EXPECT_EQ(clouds, (std::vector<Point2>{{36, 50}, {88, 28}, {240, 43}}));
}

// A sprite number past a type's sprites (or 0) names no animation: such an
// object lives and plays its part but is not drawn.
TEST(NotDrawnScenario, ObjectsWhoseSpriteNumberNamesNoSpriteHaveNoAnimation) {
  // Going by the keys checked below, the tree under '3' gets subcode 3, the enemy under '2' gets
  // 2, the bee under '1' gets 1, and the log and the second tree get 0.
  const std::vector<std::string> rows{"M.3.2.1.....", "..t.e.b.l.t.", "============"};
  Scenario sc;
  std::map<std::pair<int32_t, int32_t>, int32_t> animation;  // (code, subcode) -> animation id
  sc.play(ProbeLevel(rows, {{'t', Places(TreeCode)},
                            {'e', Places(EnemyCode)},
                            {'b', Places(BeeCode)},
                            {'l', Places(EmptyLogCode)}}),
          1, PlayingState(), [&](int64_t) {
            // The level plays for a single frame, so the map holds each object's animation id from
            // that frame.
            for (const ObjectEntry& o : sc.driver.runtime().state().objectlist)
              animation[{o.objtype, o.subcode}] = o.animationid;
          });
  // Tree subcode 3 gives sprite 4 and empty-log subcode 0 gives sprite 0. Neither names a sprite,
  // so the id is 0.
  EXPECT_EQ(animation.at({TreeCode, 3}), 0);
  EXPECT_EQ(animation.at({EnemyCode, 2}), 0);
  EXPECT_EQ(animation.at({BeeCode, 1}), 0);
  EXPECT_EQ(animation.at({EmptyLogCode, 0}), 0);
  // The tree with subcode 0 shows sprite 1 and so gets a real animation id. This control shows
  // that a 0 above really means "no animation".
  EXPECT_GT(animation.at({TreeCode, 0}), 0);
}

}  // namespace
}  // namespace vesk::game::test

// Collectable items: how each waits, what picking it up gives and plays, and
// that it is gone for good afterwards.
#include "content/VeskGfx.h"
#include "game/Random.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

// (sample, frequency, volume, delay) of each note of a jingle, in order.
using Jingle = std::vector<std::array<int32_t, 4>>;

// One kind of item and what picking it up gives.
struct ItemCase {
  const char* name;
  const VeskObject& (*type)();
  int32_t code;
  bool falling;
  const Sprite& (*sprite)();
  int32_t score;
  int32_t flies, monbflys, lives;  // counters raised
  Jingle jingle;
};

const Jingle FlyJingle{{4, 1976, 8888, 0}, {4, 3951, 8888, 4}};
const Jingle ButterflyJingle{{4, 2960, 8888, 0}, {4, 4435, 8888, 8}, {4, 5920, 9000, 16}};

Jingle Rising(int32_t sample) {
  Jingle notes;
  const std::array<int32_t, 7> hz{14917, 18795, 22351, 29834, 37589, 44701, 59669};
  for (int32_t i = 0; i < 7; ++i)
    notes.push_back({sample, hz[static_cast<size_t>(i)], 9000, 5 * i});
  return notes;
}

const std::vector<ItemCase>& Items() {
  static const std::vector<ItemCase> items{
      {"fly", FlyObject, 16, false, ItemSprite3, 50, 1, 0, 0, FlyJingle},
      {"falling fly", FallingFlyObject, 17, true, ItemSprite3, 50, 1, 0, 0, FlyJingle},
      {"butterfly", ButterflyObject, 18, false, ItemSprite2, 150, 0, 1, 0, ButterflyJingle},
      {"falling butterfly", FallingButterflyObject, 19, true, ItemSprite2, 150, 0, 1, 0,
       ButterflyJingle},
      {"heart", HeartObject, 20, true, ItemSprite6, 100, 0, 0, 0, Rising(XylofoonSample)},
      {"extra life", ExtraLifeObject, 21, true, ItemSprite5, 500, 0, 0, 1, Rising(FluteSample)},
  };
  return items;
}

// The jingle as the requests describe it, all at one pan.
std::vector<std::string> jingleAt(const ItemCase& item, int32_t pan) {
  std::vector<std::string> out;
  for (const auto& [sample, hz, volume, delay] : item.jingle)
    out.push_back("sound id=" + std::to_string(sample) + " frequency=" + std::to_string(hz) +
                  " volume=" + std::to_string(volume) + " pan=" + std::to_string(pan) +
                  " delay=" + std::to_string(delay));
  return out;
}

TEST(Item, EachKindShowsItsOwnPictureThenThePickUpAnimation) {
  for (const ItemCase& item : Items()) {
    EXPECT_EQ(item.type().objtype, item.code) << item.name;
    EXPECT_EQ(item.type().sprites, (std::vector<Sprite>{item.sprite(), ItemAnimation4()}))
        << item.name;
  }
}

TEST(Item, StillItemsHangWhereTheyArePlacedAndMayLeaveTheMap) {
  Unit u;
  for (const ItemCase& item : Items()) {
    if (item.falling) continue;
    const GameObjectRec r = u.init(item.type(), 0, {40, 32}).objrec;
    EXPECT_EQ(r.pos, (Point2{40, 32})) << item.name;
    EXPECT_EQ(r.size, (Size{20, 16}));
    EXPECT_EQ(r.ownbounds, ItemBound);
    EXPECT_EQ(r.bouncebounds, MapBoundsBit);
    EXPECT_EQ(r.collidebounds, MainCharBound);
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
    EXPECT_TRUE(r.options.leavemap);
    EXPECT_EQ(r.speed, RealXY{});
    EXPECT_EQ(r.acceleration, RealXY{});
  }
}

TEST(Item, SubcodeOneHangsEitherKindHalfAnItemToTheRight) {
  Unit u;
  for (const ItemCase& item : Items()) {
    EXPECT_EQ(u.init(item.type(), 1, {40, 32}).objrec.pos, (Point2{50, 32})) << item.name;
    EXPECT_EQ(u.init(item.type(), 2, {40, 32}).objrec.pos, (Point2{40, 32})) << item.name;
  }
}

TEST(Item, FallingItemsHopByTheirSubcodeAndFallBouncingOnTheMap) {
  Unit u;
  // subcode -> starting speed in 1/256 pixel per frame
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> hops{{11, fx(-1.6), fx(-0.85)},
                                                                {12, fx(-0.8), fx(-1.05)},
                                                                {14, fx(0.8), fx(-1.05)},
                                                                {15, fx(1.6), fx(-0.85)},
                                                                {13, 0, -320},
                                                                {0, 0, -320},
                                                                {1, 0, -320}};
  for (const ItemCase& item : Items()) {
    if (!item.falling) continue;
    for (const auto& [subcode, rx, ry] : hops) {
      const GameObjectRec r = u.init(item.type(), subcode).objrec;
      EXPECT_EQ(fx(r.speed.rx), rx) << item.name << " subcode " << subcode;
      EXPECT_EQ(fx(r.speed.ry), ry) << item.name << " subcode " << subcode;
      EXPECT_EQ(r.acceleration, (RealXY{0.0, 1.0 / 16.0}));
      EXPECT_EQ(r.forgetdistance, (Point2{8, 8}));
      EXPECT_EQ(r.bounce, (FVXY{Value{0.0}, Factor{0.8}}));
      EXPECT_EQ(r.slowdown, (FVXY{Factor{1.0 / 32.0}, Value{0.0}}));
      EXPECT_EQ(r.ownbounds, ItemBound);
      EXPECT_EQ(r.bouncebounds, MapBoundsBit);
      EXPECT_EQ(r.collidebounds, MainCharBound);
      EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
      EXPECT_FALSE(r.options.leavemap);
    }
  }
}

// Picked up from any side, only by the main character: points, counter, the
// jingle at one pan (two draws of the random numbers), and the record of an
// item that nothing touches any more.
TEST(Item, CollideTable) {
  const std::vector<DirectionSet> sides{FromAbove, FromBelow, FromLeft, FromRight, Overlapping};
  for (const ItemCase& item : Items()) {
    for (const DirectionSet& d : sides) {
      for (int32_t other : {MainCharCode, EnemyCode, BeeCode, FullLogCode, 0}) {
        Unit u;
        const AnyState before = u.init(item.type(), 0, {100, 100}, PlayingState(1));
        u.driver.clearRequests();
        const AnyState after = collide(item.type(), before, d, other);
        const GameState& s = after.gamestate.gamestate;
        const std::string where = std::string(item.name) + " touched by " + std::to_string(other);
        if (other != MainCharCode) {
          EXPECT_EQ(after.objrec, before.objrec) << where;
          EXPECT_EQ(s, before.gamestate.gamestate) << where;
          EXPECT_TRUE(u.requests().empty()) << where;
          continue;
        }
        // From seed 1 the pan draws are 75 and 5625: 75 - 625.
        EXPECT_EQ(u.said(), jingleAt(item, -550)) << where;
        EXPECT_EQ(s.randseed, 5625) << where;
        EXPECT_EQ(s.score, item.score) << where;
        EXPECT_EQ(s.flies, item.flies) << where;
        EXPECT_EQ(s.monbflys, item.monbflys) << where;
        EXPECT_EQ(s.lives, 3 + item.lives) << where;
        GameObjectRec expected = before.objrec;
        expected.currentsprite = 2;
        expected.options.keepmapcode = true;
        expected.ownbounds = 0;
        expected.collidebounds = 0;
        expected.layer = AtLayer{4};
        EXPECT_EQ(after.objrec, expected) << where;
      }
    }
  }
}

TEST(Item, ThePickUpAnimationsEndRemovesTheItem) {
  Unit u;
  for (const ItemCase& item : Items()) {
    const AnyState st = item.type().animation(u.init(item.type()));
    EXPECT_FALSE(st.objrec.active) << item.name;
  }
}

// The probe walks into the item on the floor and stays there, then goes to
// the far right end of a wide level and back.
std::vector<std::string> CollectLevel() {
  std::vector<std::string> rows(12, std::string(70, '.'));
  rows[3][5] = 't';  // a tree out of reach: it goes and comes back with the view
  rows[10][2] = 'M';
  rows[10][6] = 'i';
  rows.emplace_back(70, '#');
  return rows;
}

TEST(ItemScenario, CollectingEachItemGivesItsDueOnceAndItNeverComesBack) {
  for (const ItemCase& item : Items()) {
    SCOPED_TRACE(item.name);
    Scenario sc;
    // Up to the item and on it while it plays its pick-up, then far away and back.
    sc.press(5, VkRight);
    sc.release(25, VkRight);
    sc.press(140, VkRight);
    sc.release(340, VkRight);
    sc.press(341, VkLeft);
    sc.release(541, VkLeft);
    const int32_t itemCell = 10 * 70 + 6;
    int64_t touched = -1, removed = -1;
    int32_t pickUpSprite = 0, pickUpBounds = -1, treesFar = -1, treesBack = -1, itemsBack = -1;
    sc.play(ProbeLevel(CollectLevel(), {{'t', Places(TreeCode)}, {'i', Places(item.code)}}), 560,
            PlayingState(1), [&](int64_t frame) {
              const auto mine = sc.objects(item.code);
              if (touched < 0 && sc.states.back().score > 0) {
                touched = frame;
                if (mine.size() == 1) {
                  pickUpSprite = mine[0]->spriteslot;
                  pickUpBounds = mine[0]->ownbounds | mine[0]->collidebounds;
                }
              }
              if (touched >= 0 && removed < 0 && mine.empty()) removed = frame;
              if (frame == 340) treesFar = static_cast<int32_t>(sc.objects(TreeCode).size());
              if (frame == 559) {
                treesBack = static_cast<int32_t>(sc.objects(TreeCode).size());
                itemsBack = static_cast<int32_t>(mine.size());
              }
            });
    ASSERT_GE(touched, 0) << "the probe never reached the item";
    const GameState& end = sc.states.back();
    EXPECT_EQ(end.score, item.score);
    EXPECT_EQ(end.flies, item.flies);
    EXPECT_EQ(end.monbflys, item.monbflys);
    EXPECT_EQ(end.lives, 3 + item.lives);
    // The jingle, queued in the frame of the touch, all its notes at one pan.
    const std::vector<GameRequest> jingle = sounds(sc.driver.requests());
    ASSERT_EQ(jingle.size(), item.jingle.size());
    const int32_t pan = jingle[0].words[2];
    EXPECT_GE(pan, -4999);
    EXPECT_LE(pan, 4999);
    EXPECT_EQ(described(jingle), jingleAt(item, pan));
    for (const GameRequest& r : jingle) EXPECT_EQ(r.frame, touched);
    // Nothing else draws random numbers here: the pan took two draws.
    EXPECT_EQ(end.randseed, random(random(1).first).first);
    EXPECT_EQ(pickUpSprite, 2);
    EXPECT_EQ(pickUpBounds, 0);
    // The pick-up animation is 100 frames.
    EXPECT_EQ(removed - touched, 100);
    // The item's cell no longer places it; the tree went with the view and
    // came back, the collected item did not.
    EXPECT_EQ(sc.driver.runtime().state().boundcells[itemCell] >> 8, 0);
    EXPECT_EQ(treesFar, 0);
    EXPECT_EQ(treesBack, 1);
    EXPECT_EQ(itemsBack, 0);
  }
}

}  // namespace
}  // namespace vesk::game::test

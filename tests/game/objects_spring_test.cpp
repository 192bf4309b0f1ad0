// The springboard: its wobble after a touch from above or below, and the
// moving ones that travel between walls.
#include "content/VeskGfx.h"
#include "tests/game/ObjectsFixture.h"

namespace vesk::game::test {
namespace {

TEST(Spring, AStandingOrMovingSpringboardAndWhatItIs) {
  Unit u;
  EXPECT_EQ(SpringObject().sprites, (std::vector<Sprite>{ItemSprite7(), ItemAnimation7()}));
  // subcode -> forget distance x, speed x in 1/256 pixel per frame
  const std::vector<std::tuple<int32_t, int32_t, int32_t>> cases{
      {0, 5, 0}, {2, 35, -512}, {3, 50, -768}};
  for (const auto& [subcode, forgetx, speedx] : cases) {
    const GameObjectRec r = u.init(SpringObject(), subcode, {80, 64}).objrec;
    EXPECT_EQ(r.forgetdistance, (Point2{forgetx, 5})) << "subcode " << subcode;
    EXPECT_EQ(fx(r.speed.rx), speedx) << "subcode " << subcode;
    EXPECT_EQ(r.speed.ry, 0.0);
    EXPECT_EQ(r.acceleration, RealXY{});
    EXPECT_EQ(r.bounce, (FVXY{Factor{1.0}, Value{0.0}}));
    EXPECT_EQ(r.ownbounds, static_cast<int32_t>(0x80000004u));
    EXPECT_EQ(r.bouncebounds, static_cast<int32_t>(0x80000000u));
    EXPECT_EQ(r.collidebounds, MainCharBound);
    EXPECT_EQ(r.layer, LayerPosition{AtLayer{2}});
    EXPECT_EQ(r.offset, (Point2{0, 0}));
    EXPECT_EQ(r.currentsprite, 1);
    EXPECT_EQ(r.size, (Size{20, 16}));
  }
}

// The picture's displacement after the touch and after each end of the
// wobble animation, and the sprite shown at the end.
std::vector<int32_t> wobble(DirectionSet d) {
  Unit u;
  AnyState st = collide(SpringObject(), u.init(SpringObject()), d, MainCharCode);
  std::vector<int32_t> offsets{st.objrec.offset.y};
  for (int i = 0; i < 5 && st.objrec.currentsprite == 2; ++i) {
    st = SpringObject().animation(std::move(st));
    offsets.push_back(st.objrec.currentsprite == 2 ? st.objrec.offset.y
                                                   : 100 + st.objrec.currentsprite);
  }
  EXPECT_EQ(st.objrec.offset, (Point2{0, 0}));
  EXPECT_TRUE(u.requests().empty());
  return offsets;
}

TEST(Spring, ALandingWobblesMinus4Then3MinusTwo1And0ThenTheStillPicture) {
  EXPECT_EQ(wobble(FromAbove), (std::vector<int32_t>{-4, 3, -2, 1, 0, 101}));
}

TEST(Spring, AHitFromBelowWobbles4ThenMinus3Two1And0ThenTheStillPicture) {
  EXPECT_EQ(wobble(FromBelow), (std::vector<int32_t>{4, -3, 2, -1, 0, 101}));
  EXPECT_EQ(wobble(AboveAndBelow), (std::vector<int32_t>{4, -3, 2, -1, 0, 101}));
}

TEST(Spring, CollideTable) {
  Unit u;
  // A springboard at rest and one in the middle of a wobble.
  AnyState still = u.init(SpringObject(), 0, {80, 64});
  still.objrec.offset.x = 3;  // the horizontal displacement is never touched
  AnyState wobbling = still;
  wobbling.objrec.currentsprite = 2;
  wobbling.objrec.offset.y = -1;
  const std::vector<std::tuple<DirectionSet, int32_t, int32_t>> cases{
      // side, other code, offset y afterwards (0: unchanged)
      {FromAbove, MainCharCode, -4}, {FromBelow, MainCharCode, 4}, {AboveAndBelow, MainCharCode, 4},
      {FromLeft, MainCharCode, 0},   {FromRight, MainCharCode, 0}, {Overlapping, MainCharCode, 0},
      {FromAbove, EnemyCode, 0},     {FromBelow, HopperCode, 0},   {FromAbove, FallingFlyCode, 0}};
  for (const AnyState& before : {still, wobbling}) {
    for (const auto& [d, other, offsety] : cases) {
      const AnyState after = collide(SpringObject(), before, d, other);
      GameObjectRec expected = before.objrec;
      if (offsety != 0) {
        expected.offset.y = offsety;
        expected.currentsprite = 2;
      }
      EXPECT_EQ(after.objrec, expected)
          << "other " << other << ", sprite " << before.objrec.currentsprite;
      EXPECT_EQ(after.gamestate.gamestate, before.gamestate.gamestate);
    }
  }
  EXPECT_TRUE(u.requests().empty());
}

// The springboard's picture displacement and sprite over the frames of a
// scenario, as the runtime holds them, from the first touch on.
struct Wobbles {
  std::vector<std::pair<int32_t, int32_t>> frames;  // (offset y, sprite) per frame after the touch
  int32_t touches = 0;
};

// The probe holds `key` from frame 5 until `release`.
Wobbles playSpring(const std::vector<std::string>& rows, int32_t key, int64_t release,
                   int64_t frames) {
  Scenario sc;
  sc.press(5, key);
  sc.release(release, key);
  Wobbles w;
  Level<GameState> level = ProbeLevel(rows, {{'S', Places(SpringCode)}});
  countTouches(level, SpringCode, w.touches);
  sc.play(level, frames, PlayingState(), [&](int64_t) {
    const auto springs = sc.objects(SpringCode);
    if (springs.size() != 1) return;
    if (springs[0]->spriteslot == 2 || !w.frames.empty())
      w.frames.emplace_back(springs[0]->offsety, springs[0]->spriteslot);
  });
  return w;
}

// Runs of equal (offset, sprite) pairs with their lengths.
std::vector<std::tuple<int32_t, int32_t, int32_t>> runs(
    const std::vector<std::pair<int32_t, int32_t>>& frames) {
  std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
  for (const auto& [offset, sprite] : frames) {
    if (!out.empty() && std::get<0>(out.back()) == offset && std::get<1>(out.back()) == sprite)
      ++std::get<2>(out.back());
    else
      out.emplace_back(offset, sprite, 1);
  }
  return out;
}

// The picture wobbles two frames a step, each step a pixel nearer to rest on
// the other side, and then shows the still picture.
TEST(SpringScenario, LandedOnOrHitFromBelowItsPictureWobblesTwoFramesAStepThenRests) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int32_t key;
    int64_t release;
    std::vector<std::tuple<int32_t, int32_t, int32_t>> steps;  // (offset y, sprite, frames)
  };
  const std::vector<Case> cases{
      // The probe floats over the springboard and is pushed down onto it.
      {"landed on",
       {"........", "..1.....", "..M.....", "........", "........", "...S....", "########"},
       VkDown,
       20,
       {{-4, 2, 2}, {3, 2, 2}, {-2, 2, 2}, {1, 2, 2}, {0, 2, 2}}},
      // The probe floats under the springboard and is pushed up into it: the
      // picture wobbles the other way.
      {"hit from below",
       {"........", "........", "...S....", "........", "........", "..1.....", "..M.....",
        "........", "########"},
       VkUp,
       25,
       {{4, 2, 2}, {-3, 2, 2}, {2, 2, 2}, {-1, 2, 2}, {0, 2, 2}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Wobbles w = playSpring(c.rows, c.key, c.release, 60);
    ASSERT_GT(w.touches, 0);
    const auto r = runs(w.frames);
    ASSERT_GE(r.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(r[i], c.steps[i]) << "step " << i;
    EXPECT_EQ(std::get<0>(r[5]), 0);
    EXPECT_EQ(std::get<1>(r[5]), 1);
  }
}

TEST(SpringScenario, ATouchFromTheSideOnlyLeavesItStill) {
  const std::vector<std::string> rows{"..........", "..........", "M.....S...", "##########"};
  const Wobbles w = playSpring(rows, VkRight, 60, 80);
  EXPECT_GT(w.touches, 0);
  EXPECT_TRUE(w.frames.empty()) << "it wobbled";
}

TEST(SpringScenario, AMovingSpringboardTravelsLeftAtItsSubcodeAndBackFromAWall) {
  const std::vector<std::string> rows{"M.........", "..........", "#...3....#", "#...S....#",
                                      "##########"};
  Scenario sc;
  std::vector<int32_t> speeds;
  sc.play(ProbeLevel(rows, {{'S', Places(SpringCode)}}), 40, PlayingState(), [&](int64_t) {
    for (const ObjectEntry* s : sc.objects(SpringCode))
      if (speeds.empty() || speeds.back() != s->speedx) speeds.push_back(s->speedx);
  });
  EXPECT_EQ(speeds, (std::vector<int32_t>{-768, 768}));
}

// The main character's own side: thrown up between 5.25 and 6 pixels per
// frame from above with the springboard sound at 70000 Hz. The springboard
// bounces it off its top before the collide event, so the throw never comes
// out larger than 6.
TEST(SpringScenario, TheMainCharacterIsThrownUpWithTheSpringSound) {
  const std::vector<std::string> rows{"........", "..M.....", "........",
                                      "........", "...S....", "########"};
  Scenario sc;
  // The main character's vertical speed at the end of each landing's frame.
  std::vector<int32_t> thrown;
  sc.play(FixtureLevel(rows, {{'S', Places(SpringCode)}}), 60, PlayingState(), [&](int64_t frame) {
    for (const GameRequest& r : sc.driver.requests())
      if (r.frame == frame && r.kind == GameRequest::Kind::Sound && r.words[0] == WaterJumpSample)
        for (const ObjectEntry* m : sc.objects(MainCharCode)) thrown.push_back(m->speedy);
  });
  std::vector<std::string> springSounds;
  for (const GameRequest& r : sounds(sc.driver.requests()))
    if (r.words[0] == WaterJumpSample) springSounds.push_back(describe(r));
  ASSERT_FALSE(springSounds.empty());
  EXPECT_EQ(springSounds[0], "sound id=2 frequency=70000 volume=8888 pan=0 delay=0");
  ASSERT_FALSE(thrown.empty());
  for (int32_t ry : thrown) {
    EXPECT_LE(ry, fx(-5.25));
    EXPECT_GE(ry, fx(-6.0));
  }
}

}  // namespace
}  // namespace vesk::game::test

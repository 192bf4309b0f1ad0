// What the object types and the engine rely on in the sprite sets: frames that
// exist in their pictures, the loop flags, the lengths that time behaviour.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <utility>

#include "tests/content/SpriteTable.h"

namespace vesk::test {
namespace {

TEST(Sprites, CatalogueHoldsEverySprite) { EXPECT_EQ(allSprites().size(), 46u); }

// A sprite named ...Sprite<n> loops; one named ...Animation<n> plays once and
// ends with an animation event, which the object types use as a clock.
TEST(Sprites, LoopFlagFollowsTheName) {
  const std::regex loops(".*Sprite[0-9]+");
  const std::regex once(".*Animation[0-9]+");
  for (const auto& [name, sprite] : allSprites()) {
    SCOPED_TRACE(name);
    const bool namedLooping = std::regex_match(name, loops);
    ASSERT_TRUE(namedLooping || std::regex_match(name, once));
    EXPECT_EQ(sprite->loop, namedLooping);
  }
}

TEST(Sprites, EveryFrameShowsAUnitOfItsBitmap) {
  for (const auto& [name, sprite] : allSprites()) {
    SCOPED_TRACE(name);
    ASSERT_FALSE(sprite->sequence.empty());
    const int32_t units = sprite->bitmap.dimx * sprite->bitmap.dimy;
    ASSERT_GT(units, 0);
    for (const auto& [frame, duration] : sprite->sequence) {
      SCOPED_TRACE(frame);
      ASSERT_GE(frame, 1);
      const auto decoded = decodeFrame(sprite->bitmap, frame);
      EXPECT_GE(decoded.unit, 1);
      EXPECT_LE(decoded.unit, units);
      EXPECT_LE(decoded.mirror, 3);
      // Pictures face right and the objects mirror them; no frame asks for a
      // mirrored copy itself.
      EXPECT_EQ(decoded.mirror, 0);
      EXPECT_GT(duration, 0);
    }
  }
}

// The engine shares equal registrations, so two different sprites that came
// out equal (a slip in a frame number) would silently show one picture.
TEST(Sprites, NoTwoSpritesAreEqual) {
  const auto& sprites = allSprites();
  for (size_t i = 0; i < sprites.size(); ++i) {
    for (size_t j = i + 1; j < sprites.size(); ++j) {
      EXPECT_NE(*sprites[i].sprite, *sprites[j].sprite)
          << sprites[i].name << " and " << sprites[j].name;
    }
  }
}

TEST(Sprites, SpringStepIsTheStillPicturePlayedOnce) {
  EXPECT_EQ(ItemAnimation7().bitmap, ItemSprite7().bitmap);
  EXPECT_EQ(ItemAnimation7().sequence, ItemSprite7().sequence);
  EXPECT_TRUE(ItemSprite7().loop);
  EXPECT_FALSE(ItemAnimation7().loop);
}

// Lengths in frames that behaviour is timed by.
TEST(Sprites, FramesPerPassOfTheTimedAnimations) {
  const std::pair<const Sprite*, int32_t> cases[] = {
      {&VeskAnimation1(), 1700},  // standing: mode looked at every 1700 frames
      {&VeskAnimation2(), 30},    // walking
      {&VeskAnimation3(), 2},     // jumping
      {&VeskAnimation4(), 2},     // falling
      {&VeskAnimation5(), 16},    // in the water
      {&ItemAnimation4(), 100},   // pick-up of an item
      {&ItemAnimation7(), 2},     // one springboard step
      {&FlashAnimation1(), 15},   // stomp flash
      {&WaterAnimation2(), 60},   // splash drops 1 and 2
      {&WaterAnimation3(), 50},   // splash drop 3
      {&HopperAnimation1(), 5},   // hopper
      {&HopperAnimation2(), 5},  {&BeeSprite1(), 4}, {&WaterSprite1(), 30},
  };
  for (const auto& [sprite, frames] : cases) {
    EXPECT_EQ(framesPerPass(*sprite), frames) << ::testing::PrintToString(sprite->sequence);
  }
}

// Standing shows unit 1 for 500 frames, 2 for 40, 1 for 1000, 2 for 35, 1 for
// 80 and 2 for 45, written as ten pairs with the first two equal.
TEST(Sprites, StandingPassShowsTheIdlePictureAtItsTimes) {
  const FramePairs& pairs = VeskAnimation1().sequence;
  EXPECT_EQ(pairs.size(), 10u);
  EXPECT_EQ(pairs[0], pairs[1]);
  FramePairs runs;
  for (const auto& pair : pairs) {
    if (!runs.empty() && runs.back().first == pair.first) {
      runs.back().second += pair.second;
    } else {
      runs.push_back(pair);
    }
  }
  const FramePairs expected{{1, 500}, {2, 40}, {1, 1000}, {2, 35}, {1, 80}, {2, 45}};
  EXPECT_EQ(runs, expected);
}

TEST(Sprites, OneLoopingPicturePerMovementModeSix) {
  EXPECT_EQ(VeskSprite6().sequence, (FramePairs{{7, 100}}));
  EXPECT_TRUE(VeskSprite6().loop);
}

// Pictures as the object types read them: slot k of a tree is not TreeSpriteK,
// and the hearts and icons of the status line are units 1 to 6 in order.
TEST(Sprites, UnitsShownBySpritesWhoseRoleIsFixed) {
  struct Case {
    const Sprite* sprite;
    std::set<int32_t> units;
  };
  const Case cases[] = {
      {&TreeSprite2(), {5}},
      {&TreeSprite1(), {4}},
      {&TreeSprite3(), {6}},
      {&EnemySprite1(), {1, 2}},
      {&EnemySprite2(), {3, 4}},
      {&HopperAnimation2(), {2}},
      {&StatusSprite1(), {1}},
      {&StatusSprite2(), {2}},
      {&StatusSprite6(), {6}},
      {&EndingSprite1(), {1}},
      {&EndingSprite8(), {8}},
      {&CloudSprite2(), {7, 8}},
      {&ItemAnimation4(), {13, 14, 15, 16}},
      {&ItemSprite8(), {22}},
      {&InFrontSprite1(), {227}},
      {&InFrontSprite2(), {199}},
      {&InFrontSprite3(), {228}},
  };
  for (const auto& [sprite, units] : cases) {
    std::set<int32_t> shown;
    for (const auto& [frame, duration] : sprite->sequence) {
      shown.insert(decodeFrame(sprite->bitmap, frame).unit);
    }
    EXPECT_EQ(shown, units) << sprite->bitmap.bitmapname;
  }
}

// Where a frame number lies in its picture, across row ends.
TEST(Sprites, FramePixelPositions) {
  struct Case {
    const GameBitmap* bitmap;
    int32_t frame;
    Point2 pixel;
  };
  const Case cases[] = {
      {&ItemsBitmap(), 13, {240, 0}},   {&ItemsBitmap(), 14, {260, 0}},
      {&ItemsBitmap(), 15, {0, 16}},    {&ItemsBitmap(), 22, {140, 16}},
      {&WaterBitmap(), 10, {180, 0}},   {&WaterBitmap(), 11, {0, 14}},
      {&WaterBitmap(), 20, {180, 14}},  {&QxBitmap(), 227, {40, 224}},
      {&QxBitmap(), 199, {120, 192}},   {&QxBitmap(), 228, {60, 224}},
      {&QxBitmap(), 245, {80, 240}},    {&CloudsBitmap(), 7, {240, 0}},
      {&TreeFrontBitmap(), 5, {80, 0}},
  };
  for (const auto& [bitmap, frame, pixel] : cases) {
    EXPECT_EQ(unitTopLeft(*bitmap, decodeFrame(*bitmap, frame).unit), pixel)
        << bitmap->bitmapname << " frame " << frame;
  }
}

}  // namespace
}  // namespace vesk::test

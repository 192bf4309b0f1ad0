// The background layers: a third of the view, and one map for all three.
#include <gtest/gtest.h>

#include <climits>

#include "content/VeskGfx.h"

namespace vesk::test {
namespace {

struct MoveCase {
  Point2 view;
  Point2 layer;
};

TEST(Backgrounds, MovementIsAThirdOfTheViewTruncatedTowardZero) {
  // Division by 3 truncates toward zero: 5 gives 1, -4 gives -1 and -1 gives 0. The extremes must
  // give exactly INT_MAX / 3 and INT_MIN / 3.
  const MoveCase cases[] = {
      {{0, 0}, {0, 0}},     {{2860, 304}, {953, 101}},
      {{0, 216}, {0, 72}},  {{1, 2}, {0, 0}},
      {{5, 8}, {1, 2}},     {{-1, -2}, {0, 0}},
      {{-4, -5}, {-1, -1}}, {{INT_MAX, INT_MIN}, {INT_MAX / 3, INT_MIN / 3}},
  };
  const Layer* layers[] = {&BackGr1Map1Layer(), &BackGr2Map1Layer(), &BackGr3Map1Layer()};
  for (const auto& [view, expected] : cases) {
    // The frame must not matter, negative ones included.
    for (int32_t frame : {0, 1, 7, 123456, -1}) {
      EXPECT_EQ(BackGrMovement(view, frame), expected);
      // Each layer's own movement must equal the shared BackGrMovement.
      for (const Layer* layer : layers) EXPECT_EQ(layer->movement(view, frame), expected);
    }
  }
}

TEST(Backgrounds, ThreeLayersDifferOnlyInTheirPicture) {
  // Seven rows of four: tile 1 above, tiles 2 to 9 in two rows, and tile 10 below.
  const MapRows expected{{1, 1, 1, 1}, {1, 1, 1, 1},     {1, 1, 1, 1},    {2, 3, 4, 5},
                         {6, 7, 8, 9}, {10, 10, 10, 10}, {10, 10, 10, 10}};
  const Layer* layers[] = {&BackGr1Map1Layer(), &BackGr2Map1Layer(), &BackGr3Map1Layer()};
  const char* names[] = {"BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(layers[i]->bitmap.bitmapname, names[i]);
    EXPECT_EQ(layers[i]->layermap, expected);
    EXPECT_TRUE(layers[i]->sequences.empty());
    // Giving the copy BackGr1's name and then comparing it whole checks that every other field
    // matches BackGr1.
    GameBitmap renamed = layers[i]->bitmap;
    renamed.bitmapname = "BackGr1.bmp";
    EXPECT_EQ(renamed, BackGr1Bitmap());
  }
  EXPECT_EQ(BackGr1Map1(), expected);
  EXPECT_EQ(BackGr2Map1(), expected);
  EXPECT_EQ(BackGr3Map1(), expected);
}

}  // namespace
}  // namespace vesk::test

// The tile set's sequences and the tile layers' movement.
#include <gtest/gtest.h>

#include <climits>

#include "tests/content/SpriteTable.h"

namespace vesk::test {
namespace {

TEST(TileSet, SequencesShowOneTileEachWithTheirIds) {
  const std::vector<TileSequence> expected{{-1, {{227, 25}}}, {-2, {{199, 25}}}, {-3, {{228, 25}}}};
  EXPECT_EQ(QxSequences(), expected);
  EXPECT_EQ(QxSeq1(), expected[0]);
  EXPECT_EQ(QxSeq2(), expected[1]);
  EXPECT_EQ(QxSeq3(), expected[2]);
}

// The in-front sprites show what the sequences show, a tile of the tile set.
TEST(TileSet, InFrontSpritesShowTheSequencesTiles) {
  const Sprite* sprites[] = {&InFrontSprite1(), &InFrontSprite2(), &InFrontSprite3()};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(sprites[i]->bitmap, QxBitmap());
    EXPECT_EQ(sprites[i]->sequence, QxSequences()[i].second);
  }
}

TEST(TileSet, TileLayerMovementIsTheViewWhateverTheFrame) {
  const Point2 views[] = {{0, 176}, {0, 0}, {2860, 304}, {-3, -7}, {INT_MAX, INT_MIN}};
  for (const Point2 view : views) {
    for (int32_t frame : {0, 1, 25, 99999, -5}) EXPECT_EQ(TileLayerMovement(view, frame), view);
  }
}

}  // namespace
}  // namespace vesk::test

/*
 * Defines the "Qx.bmp" tile bitmap, three single-pair tile sequences, the tile layers' movement
 * and three looping sprites that each show one tile. Every record is a function-local static built
 * on its first call and returned by reference.
 */
#include "content/TileSet.h"

#include "content/GfxBuild.h"

namespace vesk {

using gfx::Loops;

const GameBitmap& QxBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Qx.bmp", 20, 16, 16, 16);
  return bitmap;
}

// Each sequence holds one pair, so it always shows the same tile.
const TileSequence& QxSeq1() {
  // Sequence ids are negative, matching the negative tile-cell values that refer to a sequence;
  // this pair is the same one InFrontSprite1 shows.
  static const TileSequence seq{-1, {{227, 25}}};
  return seq;
}

const TileSequence& QxSeq2() {
  static const TileSequence seq{-2, {{199, 25}}};
  return seq;
}

const TileSequence& QxSeq3() {
  static const TileSequence seq{-3, {{228, 25}}};
  return seq;
}

const std::vector<TileSequence>& QxSequences() {
  // The vector holds copies of the three sequences, in id order -1, -2, -3.
  static const std::vector<TileSequence> sequences{QxSeq1(), QxSeq2(), QxSeq3()};
  return sequences;
}

Point2 TileLayerMovement(Point2 view, int32_t /*frame*/) { return view; }

const Sprite& InFrontSprite1() {
  static const Sprite sprite{QxBitmap(), {{227, 25}}, Loops};
  return sprite;
}

const Sprite& InFrontSprite2() {
  static const Sprite sprite{QxBitmap(), {{199, 25}}, Loops};
  return sprite;
}

const Sprite& InFrontSprite3() {
  static const Sprite sprite{QxBitmap(), {{228, 25}}, Loops};
  return sprite;
}

}  // namespace vesk

/*
 * Builds the items sheet, fourteen by two units of 20 x 16, and its sprites. Each is a
 * function-local static made on first call.
 */
#include "content/ItemSprites.h"

#include "content/GfxBuild.h"

namespace vesk {

using gfx::Loops;
using gfx::PlaysOnce;

const GameBitmap& ItemsBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Items.bmp", 20, 16, 14, 2);
  return bitmap;
}

const Sprite& ItemSprite1() {
  // Units 1 and 2, 60 frames each.
  static const Sprite sprite{ItemsBitmap(), {{1, 60}, {2, 60}}, Loops};
  return sprite;
}

const Sprite& ItemSprite2() {
  static const Sprite sprite{ItemsBitmap(), {{3, 55}, {4, 55}}, Loops};
  return sprite;
}

const Sprite& ItemSprite3() {
  // Units 5 to 12, 8 frames each: a 64-frame loop.
  static const Sprite sprite{
      ItemsBitmap(), {{5, 8}, {6, 8}, {7, 8}, {8, 8}, {9, 8}, {10, 8}, {11, 8}, {12, 8}}, Loops};
  return sprite;
}

const Sprite& ItemAnimation4() {
  // Four units of 25 frames, 100 frames in all, shown once.
  static const Sprite sprite{ItemsBitmap(), {{13, 25}, {14, 25}, {15, 25}, {16, 25}}, PlaysOnce};
  return sprite;
}

const Sprite& ItemSprite5() {
  static const Sprite sprite{ItemsBitmap(), {{17, 50}, {18, 50}}, Loops};
  return sprite;
}

const Sprite& ItemSprite6() {
  static const Sprite sprite{ItemsBitmap(), {{19, 50}, {20, 50}}, Loops};
  return sprite;
}

const Sprite& ItemSprite7() {
  static const Sprite sprite{ItemsBitmap(), {{21, 2}}, Loops};
  return sprite;
}

// The springboard's still picture played once: a 2-frame clock for the rebound.
const Sprite& ItemAnimation7() {
  // Takes ItemSprite7's sheet and pairs, so the two differ only in the loop flag; calling
  // ItemSprite7 here builds it first.
  static const Sprite sprite{ItemSprite7().bitmap, ItemSprite7().sequence, PlaysOnce};
  return sprite;
}

const Sprite& ItemSprite8() {
  static const Sprite sprite{ItemsBitmap(), {{22, 100}}, Loops};
  return sprite;
}

}  // namespace vesk

/*
 * Builds the sheets of the main character, bees, walking enemies and hoppers, and the sprites that
 * step through their units as unit-and-duration pairs, either looping or played once. Each sheet
 * and sprite is a function-local static made on first call. A sprite's initializer calls its
 * sheet's function, so the sheet is built first.
 */
#include "content/CharacterSprites.h"

#include "content/GfxBuild.h"

namespace vesk {

using gfx::Loops;
using gfx::PlaysOnce;

const GameBitmap& MainCharBitmap() {
  // Eight units of 24 x 34 in one row; the sprites below use units 1 to 7.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("MainChar.bmp", 24, 34, 8, 1);
  return bitmap;
}

const GameBitmap& BeesBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Bees.bmp", 20, 20, 3, 1);
  return bitmap;
}

const GameBitmap& EnemiesBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Enemies.bmp", 24, 18, 4, 1);
  return bitmap;
}

const GameBitmap& HoppersBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Hoppers.bmp", 20, 24, 2, 1);
  return bitmap;
}

// Standing: the idle picture now and then, 1700 frames until the movement mode
// is looked at again. The first two pairs stay two pairs.
const Sprite& VeskAnimation1() {
  // The durations add up to 1700: six pairs of 250 make 1500, and 40, 35, 80 and 45 make 200.
  static const Sprite sprite{MainCharBitmap(),
                             {{1, 250},
                              {1, 250},
                              {2, 40},
                              {1, 250},
                              {1, 250},
                              {1, 250},
                              {1, 250},
                              {2, 35},
                              {1, 80},
                              {2, 45}},
                             PlaysOnce};
  return sprite;
}

const Sprite& VeskAnimation2() {
  // Units 3 and 1 for 15 frames each, 30 frames in all.
  static const Sprite sprite{MainCharBitmap(), {{3, 15}, {1, 15}}, PlaysOnce};
  return sprite;
}

const Sprite& VeskAnimation3() {
  static const Sprite sprite{MainCharBitmap(), {{4, 2}}, PlaysOnce};
  return sprite;
}

const Sprite& VeskAnimation4() {
  static const Sprite sprite{MainCharBitmap(), {{5, 2}}, PlaysOnce};
  return sprite;
}

const Sprite& VeskAnimation5() {
  static const Sprite sprite{MainCharBitmap(), {{6, 16}}, PlaysOnce};
  return sprite;
}

const Sprite& VeskSprite6() {
  static const Sprite sprite{MainCharBitmap(), {{7, 100}}, Loops};
  return sprite;
}

const Sprite& BeeSprite1() {
  // Units 1, 2, 3, 2, one frame each: a 4-frame back-and-forth loop.
  static const Sprite sprite{BeesBitmap(), {{1, 1}, {2, 1}, {3, 1}, {2, 1}}, Loops};
  return sprite;
}

const Sprite& EnemySprite1() {
  // Units 1 and 2, 25 frames each: a 50-frame loop. EnemySprite2 does the same with units 3 and 4.
  static const Sprite sprite{EnemiesBitmap(), {{1, 25}, {2, 25}}, Loops};
  return sprite;
}

const Sprite& EnemySprite2() {
  static const Sprite sprite{EnemiesBitmap(), {{3, 25}, {4, 25}}, Loops};
  return sprite;
}

const Sprite& HopperAnimation1() {
  static const Sprite sprite{HoppersBitmap(), {{1, 5}}, PlaysOnce};
  return sprite;
}

const Sprite& HopperAnimation2() {
  static const Sprite sprite{HoppersBitmap(), {{2, 5}}, PlaysOnce};
  return sprite;
}

}  // namespace vesk

/*
 * Builds the scenery sheets and their sprites: clouds, the end-of-level marker, tree fronts, log
 * bits, status icons, water and the stomp flash. Every sheet has its transparent pixel at the
 * top-left. Every sheet and sprite is a function-local static, made on first call and returned by
 * reference. Most sprites show one unit through still(); the water, clouds and flash step through
 * several.
 */
#include "content/ScenerySprites.h"

#include <cstdint>

#include "content/GfxBuild.h"

namespace vesk {

using gfx::Loops;
using gfx::PlaysOnce;

namespace {

// A looping sprite of one pair: it shows one unit all the time.
Sprite still(const GameBitmap& bitmap, int32_t frame, int32_t duration) {
  // Only one pair is repeated, so the unit shown never changes.
  return Sprite{bitmap, {{frame, duration}}, Loops};
}

}  // namespace

const GameBitmap& CloudsBitmap() {
  // Eight units of 40 x 24; CloudSprite2 uses only units 7 and 8.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Clouds.bmp", 40, 24, 8, 1);
  return bitmap;
}

const GameBitmap& EndingBitmap() {
  // Nine units of 32 x 26; the marker's phases use units 1 to 8.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Ending.bmp", 32, 26, 9, 1);
  return bitmap;
}

const GameBitmap& TreeFrontBitmap() {
  // Nine units of 20 x 32; the tree sprites use units 4, 5 and 6.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("TreeFront.bmp", 20, 32, 9, 1);
  return bitmap;
}

const GameBitmap& LogsPartBitmap() {
  // A single unit of 12 x 8.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("LogsPart.bmp", 12, 8, 1, 1);
  return bitmap;
}

const GameBitmap& StatusBitmap() {
  // Six units of 12 x 12, one for each status sprite.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Status.bmp", 12, 12, 6, 1);
  return bitmap;
}

const GameBitmap& WaterBitmap() {
  // Ten units across and two down, 20 x 14 each, with units 1 to 10 on the top row.
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Water.bmp", 20, 14, 10, 2);
  return bitmap;
}

const GameBitmap& FlashBitmap() {
  static const GameBitmap bitmap = gfx::keyedAtOrigin("Flash.bmp", 24, 18, 5, 1);
  return bitmap;
}

const Sprite& CloudSprite2() {
  // Units 7 and 8, 36 frames each: a 72-frame loop.
  static const Sprite sprite{CloudsBitmap(), {{7, 36}, {8, 36}}, Loops};
  return sprite;
}

const Sprite& EndingSprite1() {
  static const Sprite sprite = still(EndingBitmap(), 1, 100);
  return sprite;
}
const Sprite& EndingSprite2() {
  static const Sprite sprite = still(EndingBitmap(), 2, 100);
  return sprite;
}
const Sprite& EndingSprite3() {
  static const Sprite sprite = still(EndingBitmap(), 3, 100);
  return sprite;
}
const Sprite& EndingSprite4() {
  static const Sprite sprite = still(EndingBitmap(), 4, 100);
  return sprite;
}
const Sprite& EndingSprite5() {
  static const Sprite sprite = still(EndingBitmap(), 5, 100);
  return sprite;
}
const Sprite& EndingSprite6() {
  static const Sprite sprite = still(EndingBitmap(), 6, 100);
  return sprite;
}
const Sprite& EndingSprite7() {
  static const Sprite sprite = still(EndingBitmap(), 7, 100);
  return sprite;
}
const Sprite& EndingSprite8() {
  static const Sprite sprite = still(EndingBitmap(), 8, 100);
  return sprite;
}

const Sprite& TreeSprite1() {
  static const Sprite sprite = still(TreeFrontBitmap(), 4, 25);
  return sprite;
}
const Sprite& TreeSprite2() {
  static const Sprite sprite = still(TreeFrontBitmap(), 5, 25);
  return sprite;
}
const Sprite& TreeSprite3() {
  static const Sprite sprite = still(TreeFrontBitmap(), 6, 25);
  return sprite;
}

const Sprite& PartSprite1() {
  static const Sprite sprite = still(LogsPartBitmap(), 1, 100);
  return sprite;
}

const Sprite& StatusSprite1() {
  static const Sprite sprite = still(StatusBitmap(), 1, 100);
  return sprite;
}
const Sprite& StatusSprite2() {
  static const Sprite sprite = still(StatusBitmap(), 2, 100);
  return sprite;
}
const Sprite& StatusSprite3() {
  static const Sprite sprite = still(StatusBitmap(), 3, 100);
  return sprite;
}
const Sprite& StatusSprite4() {
  static const Sprite sprite = still(StatusBitmap(), 4, 100);
  return sprite;
}
const Sprite& StatusSprite5() {
  static const Sprite sprite = still(StatusBitmap(), 5, 100);
  return sprite;
}
const Sprite& StatusSprite6() {
  static const Sprite sprite = still(StatusBitmap(), 6, 100);
  return sprite;
}

// The top row of "Water.bmp" is the surface, the bottom row the splash drops.
const Sprite& WaterSprite1() {
  // Ten units of 3 frames each: a 30-frame loop.
  static const Sprite sprite{
      WaterBitmap(),
      {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}},
      Loops};
  return sprite;
}

const Sprite& WaterAnimation2() {
  // Five units of 12 frames, 60 in all, shown once.
  static const Sprite sprite{
      WaterBitmap(), {{11, 12}, {12, 12}, {13, 12}, {14, 12}, {15, 12}}, PlaysOnce};
  return sprite;
}

const Sprite& WaterAnimation3() {
  // Five units of 10 frames, 50 in all.
  static const Sprite sprite{
      WaterBitmap(), {{16, 10}, {17, 10}, {18, 10}, {19, 10}, {20, 10}}, PlaysOnce};
  return sprite;
}

const Sprite& FlashAnimation1() {
  // Five units of 3 frames, 15 in all, shown once.
  static const Sprite sprite{FlashBitmap(), {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}}, PlaysOnce};
  return sprite;
}

}  // namespace vesk

// Every sprite of the catalogue with its name, for checks over all of them.
#pragma once

#include <string>
#include <vector>

#include "content/VeskGfx.h"
#include "engine/StdGameDef.h"

namespace vesk::test {

// Pairs a catalogue sprite with its function's name for failure messages. `sprite` points at the
// object the function returns by reference, so that object must outlive the table.
struct NamedSprite {
  std::string name;
  const Sprite* sprite;
};

// #f turns the function name into the string, so an entry's name cannot drift from its function.
#define VESK_NAMED_SPRITE(f) \
  NamedSprite { #f, &f() }

inline const std::vector<NamedSprite>& allSprites() {
  // Built once, on the first call; every later call returns the same vector.
  static const std::vector<NamedSprite> sprites{
      VESK_NAMED_SPRITE(InFrontSprite1),   VESK_NAMED_SPRITE(InFrontSprite2),
      VESK_NAMED_SPRITE(InFrontSprite3),   VESK_NAMED_SPRITE(VeskAnimation1),
      VESK_NAMED_SPRITE(VeskAnimation2),   VESK_NAMED_SPRITE(VeskAnimation3),
      VESK_NAMED_SPRITE(VeskAnimation4),   VESK_NAMED_SPRITE(VeskAnimation5),
      VESK_NAMED_SPRITE(VeskSprite6),      VESK_NAMED_SPRITE(BeeSprite1),
      VESK_NAMED_SPRITE(EnemySprite1),     VESK_NAMED_SPRITE(EnemySprite2),
      VESK_NAMED_SPRITE(HopperAnimation1), VESK_NAMED_SPRITE(HopperAnimation2),
      VESK_NAMED_SPRITE(ItemSprite1),      VESK_NAMED_SPRITE(ItemSprite2),
      VESK_NAMED_SPRITE(ItemSprite3),      VESK_NAMED_SPRITE(ItemAnimation4),
      VESK_NAMED_SPRITE(ItemSprite5),      VESK_NAMED_SPRITE(ItemSprite6),
      VESK_NAMED_SPRITE(ItemSprite7),      VESK_NAMED_SPRITE(ItemAnimation7),
      VESK_NAMED_SPRITE(ItemSprite8),      VESK_NAMED_SPRITE(CloudSprite2),
      VESK_NAMED_SPRITE(EndingSprite1),    VESK_NAMED_SPRITE(EndingSprite2),
      VESK_NAMED_SPRITE(EndingSprite3),    VESK_NAMED_SPRITE(EndingSprite4),
      VESK_NAMED_SPRITE(EndingSprite5),    VESK_NAMED_SPRITE(EndingSprite6),
      VESK_NAMED_SPRITE(EndingSprite7),    VESK_NAMED_SPRITE(EndingSprite8),
      VESK_NAMED_SPRITE(TreeSprite1),      VESK_NAMED_SPRITE(TreeSprite2),
      VESK_NAMED_SPRITE(TreeSprite3),      VESK_NAMED_SPRITE(PartSprite1),
      VESK_NAMED_SPRITE(StatusSprite1),    VESK_NAMED_SPRITE(StatusSprite2),
      VESK_NAMED_SPRITE(StatusSprite3),    VESK_NAMED_SPRITE(StatusSprite4),
      VESK_NAMED_SPRITE(StatusSprite5),    VESK_NAMED_SPRITE(StatusSprite6),
      VESK_NAMED_SPRITE(WaterSprite1),     VESK_NAMED_SPRITE(WaterAnimation2),
      VESK_NAMED_SPRITE(WaterAnimation3),  VESK_NAMED_SPRITE(FlashAnimation1),
  };
  return sprites;
}

#undef VESK_NAMED_SPRITE

// Unit number (from 1) and mirror code of frame or tile number f on a bitmap,
// as the engine reads them.
struct DecodedFrame {
  int32_t unit;
  int32_t mirror;
};

// Numbers past the bitmap's unit count wrap around, and the number of wraps is the mirror code.
// With 4 × 3 units, f 14 is unit 2 with mirror 1, and f 12 is unit 12 with mirror 0.
inline DecodedFrame decodeFrame(const GameBitmap& bitmap, int32_t f) {
  const int32_t n = bitmap.dimx * bitmap.dimy;
  return DecodedFrame{(f - 1) % n + 1, (f - 1) / n};
}

// Top-left pixel of unit number `unit` (from 1) in its picture.
inline Point2 unitTopLeft(const GameBitmap& bitmap, int32_t unit) {
  // Units run left to right, then down. With 16 across and 20 × 16 units, unit 18 starts at (20,
  // 16).
  return Point2{(unit - 1) % bitmap.dimx * bitmap.unitsize.w,
                (unit - 1) / bitmap.dimx * bitmap.unitsize.h};
}

inline int32_t framesPerPass(const Sprite& sprite) {
  int32_t total = 0;
  // One pass of the sequence lasts the sum of its steps' durations, in frames.
  for (const auto& [frame, duration] : sprite.sequence) total += duration;
  return total;
}

}  // namespace vesk::test

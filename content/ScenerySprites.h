// The sprite sets of the scenery, the status line, the end-of-level marker,
// the water and the two short effects (splash and stomp flash).
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

const GameBitmap& CloudsBitmap();
const GameBitmap& EndingBitmap();
const GameBitmap& TreeFrontBitmap();
const GameBitmap& LogsPartBitmap();
const GameBitmap& StatusBitmap();
const GameBitmap& WaterBitmap();
const GameBitmap& FlashBitmap();

const Sprite& CloudSprite2();

// The eight phases of the end-of-level marker's spin, in slot order.
const Sprite& EndingSprite1();
const Sprite& EndingSprite2();
const Sprite& EndingSprite3();
const Sprite& EndingSprite4();
const Sprite& EndingSprite5();
const Sprite& EndingSprite6();
const Sprite& EndingSprite7();
const Sprite& EndingSprite8();

// A tree's slots are TreeSprite2, TreeSprite1, TreeSprite3 (subcodes 0, 1, 2).
const Sprite& TreeSprite1();
const Sprite& TreeSprite2();
const Sprite& TreeSprite3();

const Sprite& PartSprite1();  // a bit of a broken log

const Sprite& StatusSprite1();  // a lost heart
const Sprite& StatusSprite2();  // a held heart
const Sprite& StatusSprite3();  // icons of status subcodes 10 to 13
const Sprite& StatusSprite4();
const Sprite& StatusSprite5();
const Sprite& StatusSprite6();

const Sprite& WaterSprite1();     // the water surface
const Sprite& WaterAnimation2();  // splash drops 1 and 2, 60 frames
const Sprite& WaterAnimation3();  // splash drop 3, 50 frames

const Sprite& FlashAnimation1();  // the stomp flash, 15 frames

}  // namespace vesk

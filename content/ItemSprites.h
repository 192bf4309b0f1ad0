// The items' sprite set on "Items.bmp": logs, collectables, the pick-up burst,
// the springboard and the title menu's cursor.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

const GameBitmap& ItemsBitmap();

const Sprite& ItemSprite1();     // the logs
const Sprite& ItemSprite2();     // butterflies
const Sprite& ItemSprite3();     // flies
const Sprite& ItemAnimation4();  // the pick-up of every collectable item, 100 frames
const Sprite& ItemSprite5();     // extra life
const Sprite& ItemSprite6();     // heart
const Sprite& ItemSprite7();     // the springboard at rest
const Sprite& ItemAnimation7();  // one 2-frame step of the springboard's rebound
const Sprite& ItemSprite8();     // the menu cursor

}  // namespace vesk

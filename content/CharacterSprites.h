// The sprite sets of the main character, the walking enemies, the bees and the
// hoppers. The comments give the slot each sprite takes in its object type's
// `sprites` list.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

const GameBitmap& MainCharBitmap();
const GameBitmap& BeesBitmap();
const GameBitmap& EnemiesBitmap();
const GameBitmap& HoppersBitmap();

// Main character, slot = movement mode.
const Sprite& VeskAnimation1();  // 1 standing, 1700 frames a pass
const Sprite& VeskAnimation2();  // 2 walking or just landed
const Sprite& VeskAnimation3();  // 3 jumping
const Sprite& VeskAnimation4();  // 4 falling
const Sprite& VeskAnimation5();  // 5 in the water
const Sprite& VeskSprite6();     // 6 dead (loops: no further animation event)

const Sprite& BeeSprite1();

const Sprite& EnemySprite1();  // 1, subcode 0
const Sprite& EnemySprite2();  // 2, subcode 1

const Sprite& HopperAnimation1();  // 1, not rising fast
const Sprite& HopperAnimation2();  // 2, rising fast

}  // namespace vesk

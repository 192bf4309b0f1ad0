// The object types of the game's levels, each built once on first use.
#pragma once

#include <cstdint>

#include "game/GameState.h"

namespace vesk::game {

// Scenery.
const VeskObject& CloudObject();
const VeskObject& TreeObject();
const VeskObject& InFrontObject1();
const VeskObject& InFrontObject2();
const VeskObject& InFrontObject3();

// Collectable items.
const VeskObject& FlyObject();
const VeskObject& FallingFlyObject();
const VeskObject& ButterflyObject();
const VeskObject& FallingButterflyObject();
const VeskObject& HeartObject();
const VeskObject& ExtraLifeObject();

// Logs and the debris of a broken one.
const VeskObject& FullLogObject();
const VeskObject& EmptyLogObject();
const VeskObject& DebrisObject();

// Effects, springboard and water.
const VeskObject& FlashObject();
const VeskObject& SpringObject();
const VeskObject& WaterObject();
const VeskObject& SplashObject();

// A splash where something enters or leaves the water at (x, y).
G spawnSplash(int32_t x, int32_t y, G g);

// Enemies and the invisible hazard.
const VeskObject& EnemyObject();
const VeskObject& BeeObject();
const VeskObject& HopperObject();
const VeskObject& HazardObject();

// An enemy, bee or hopper as a stomp leaves it: upside down, bounds gone,
// hopping up and falling out of the level for good.
GameObjectRec knockedOut(GameObjectRec r);

// The level's end, the status line and the object that starts a play level.
const VeskObject& EndingObject();
const VeskObject& StatusObject();
const VeskObject& LevelStartObject();

}  // namespace vesk::game

#pragma once
// The tile map and the bound map of the play level Level2.

#include "engine/StdGameDef.h"

namespace vesk {

// The level's tile layer map: rows of tile numbers, top row first (0: empty).
const MapRows& QxLevel2Map();
// The level's bound cells: object code x 256 + side bits, top row first.
const MapRows& QxLevel2Bounds();
// The level's bound map: its cells, 20 x 16-pixel blocks, object codes from 16, margins 1 and 1.
const BoundMap& QxLevel2BoundMap();

}  // namespace vesk

// Level1's maps: the tile map of its tile layer and its bound map, on one grid
// of 159 columns by 34 rows of 20 x 16-pixel cells.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

// 34 rows of 159 tile cells, top row first: ground, hills, blocks, trees, pools, decorations.
const MapRows& QxLevel1Map();

// 34 rows of 159 bound cells, top row first: the solid sides and the object cells.
const MapRows& QxLevel1Bounds();

// Level1's bound map: `QxLevel1Bounds`, 20 x 16-pixel cells, first object code 16, margins 1 and 1.
const BoundMap& QxLevel1BoundMap();

}  // namespace vesk

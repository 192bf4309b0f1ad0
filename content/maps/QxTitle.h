// The title screen's maps: the tile map of its tile layer and its bound map.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

// 26 rows of 16 tile cells, top row first: the frame, the tree, the block and the ground.
const MapRows& QxTitleMap();

// 26 rows of 16 bound cells, top row first: the walls and floors and the object cells.
const MapRows& QxTitleBounds();

// The title's bound map: `QxTitleBounds`, 20 x 16-pixel cells, first object code 16, margins 1
// and 1.
const BoundMap& QxTitleBoundMap();

}  // namespace vesk

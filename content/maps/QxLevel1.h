// Level1's maps: the tile map of its tile layer and its bound map, on one grid
// of 159 columns by 34 rows of 20 x 16-pixel cells.
#pragma once

#include "content/maps/LevelCells.h"

namespace vesk {

// Level1's maps, built on first use from its generated cell data.
const GeneratedMaps& QxLevel1Maps();

// 34 rows of 159 tile cells, top row first: ground, hills, blocks, trees, pools, decorations.
inline const MapRows& QxLevel1Map() { return QxLevel1Maps().tiles; }

// 34 rows of 159 bound cells, top row first: the solid sides and the object cells.
inline const MapRows& QxLevel1Bounds() { return QxLevel1Maps().bounds; }

// Level1's bound map: `QxLevel1Bounds`, 20 x 16-pixel cells, first object code 16, margins 1 and 1.
inline const BoundMap& QxLevel1BoundMap() { return QxLevel1Maps().boundmap; }

}  // namespace vesk

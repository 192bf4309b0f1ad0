// The title screen's maps: the tile map of its tile layer and its bound map, on
// one grid of 16 columns by 26 rows of 20 x 16-pixel cells.
#pragma once

#include "content/maps/LevelCells.h"

namespace vesk {

// The title's maps, built on first use from its generated cell data.
const GeneratedMaps& QxTitleMaps();

// 26 rows of 16 tile cells, top row first: the frame, the tree, the block and the ground.
inline const MapRows& QxTitleMap() { return QxTitleMaps().tiles; }

// 26 rows of 16 bound cells, top row first: the walls and floors and the object cells.
inline const MapRows& QxTitleBounds() { return QxTitleMaps().bounds; }

// The title's bound map: `QxTitleBounds`, 20 x 16-pixel cells, first object code 16, margins 1
// and 1.
inline const BoundMap& QxTitleBoundMap() { return QxTitleMaps().boundmap; }

}  // namespace vesk

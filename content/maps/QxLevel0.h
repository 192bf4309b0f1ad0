#pragma once
// The tile map and the bound map of the play level Level0.

#include "content/maps/LevelCells.h"

namespace vesk {

// The level's maps, built on first use from its generated cell data.
const GeneratedMaps& QxLevel0Maps();

// The level's tile layer map: rows of tile numbers, top row first (0: empty).
inline const MapRows& QxLevel0Map() { return QxLevel0Maps().tiles; }
// The level's bound cells: object code x 256 + side bits, top row first.
inline const MapRows& QxLevel0Bounds() { return QxLevel0Maps().bounds; }
// The level's bound map: its cells, 20 x 16-pixel blocks, object codes from 16, margins 1 and 1.
inline const BoundMap& QxLevel0BoundMap() { return QxLevel0Maps().boundmap; }

}  // namespace vesk

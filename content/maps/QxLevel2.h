#pragma once
// The tile map and the bound map of the play level Level2.

#include "content/maps/LevelCells.h"

namespace vesk {

// The level's maps, built on first use from its generated cell data.
const GeneratedMaps& QxLevel2Maps();

// The level's tile layer map: rows of tile numbers, top row first (0: empty).
inline const MapRows& QxLevel2Map() { return QxLevel2Maps().tiles; }
// The level's bound cells: object code x 256 + side bits, top row first.
inline const MapRows& QxLevel2Bounds() { return QxLevel2Maps().bounds; }
// The level's bound map: its cells, 20 x 16-pixel blocks, object codes from 16, margins 1 and 1.
inline const BoundMap& QxLevel2BoundMap() { return QxLevel2Maps().boundmap; }

}  // namespace vesk

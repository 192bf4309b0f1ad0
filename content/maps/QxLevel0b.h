#pragma once
// The tile map and the bound map of the play level Level0b.

#include "content/maps/LevelCells.h"

namespace vesk {

// The level's maps, built on first use from its generated cell data.
const GeneratedMaps& QxLevel0bMaps();

// The level's tile layer map: rows of tile numbers, top row first (0: empty).
inline const MapRows& QxLevel0bMap() { return QxLevel0bMaps().tiles; }
// The level's bound cells: object code x 256 + side bits, top row first.
inline const MapRows& QxLevel0bBounds() { return QxLevel0bMaps().bounds; }
// The level's bound map: its cells, 20 x 16-pixel blocks, object codes from 16, margins 1 and 1.
inline const BoundMap& QxLevel0bBoundMap() { return QxLevel0bMaps().boundmap; }

}  // namespace vesk

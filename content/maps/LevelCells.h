#pragma once
// Building the constant maps of the play levels from their generated cell data.

#include <cstdint>
#include <span>

#include "engine/StdGameDef.h"

namespace vesk {

// Rows of `width` cells each, top row first, from cells laid out row after row.
MapRows rowsFromCells(std::span<const int32_t> cells, int32_t width);

// Bound-map rows from a grid of code bytes and a grid of side bits:
// each cell is code x 256 + side bits.
MapRows boundRowsFromParts(std::span<const int32_t> codes, std::span<const int32_t> sides,
                           int32_t width);

// The bound map of a play level as its content gives it: cells of 20 x 16 pixels,
// object codes from 16, activation margins 1 and 1 (the level record widens them).
BoundMap playLevelBoundMap(const MapRows& rows);

}  // namespace vesk

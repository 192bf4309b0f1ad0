#pragma once
// Building the constant maps of the levels from their cell data.

#include <cstdint>
#include <span>

#include "engine/StdGameDef.h"

namespace vesk {

// The first object code of every level of the content.
inline constexpr int32_t ContentFirstObjectCode = 16;

// The maps of one level (the title or a play level), as its generated cell
// data gives them: grids of `width` cells laid out row after row, top row
// first, each bound cell being code x 256 + side bits; the bound map has cells
// of 20 x 16 pixels, object codes from 16 and activation margins 1 and 1 (the
// title keeps them, a play level's record widens them). Cells that do not fill whole rows, or code
// and side grids of unequal size, are a fault of the content: the program ends with a message.
struct GeneratedMaps {
  MapRows tiles;
  MapRows bounds;
  BoundMap boundmap;
};
GeneratedMaps mapsFromCells(std::span<const int32_t> tiles, std::span<const int32_t> sides,
                            std::span<const int32_t> codes, int32_t width);

// The maps of the level whose generated cells these are, built on first use.
template <const auto& Tiles, const auto& Sides, const auto& Codes, int Width>
const GeneratedMaps& builtOnce() {
  static const GeneratedMaps maps = mapsFromCells(Tiles, Sides, Codes, Width);
  return maps;
}

}  // namespace vesk

/*
 * Turns a level's flat generated cell arrays into row maps. The tile grid is split into rows. The
 * code and side grids are split and merged cell by cell into bound cells. The bound rows are then
 * wrapped in a bound map with the content's fixed cell size, first object code and margins.
 */
#include "content/maps/LevelCells.h"

#include <string>
#include <utility>

#include "engine/EngineReport.h"
#include "engine/runtime/MapCells.h"

namespace vesk {
namespace {

// Rows of `width` cells each, top row first, from cells laid out row after row.
MapRows rowsFromCells(std::span<const int32_t> cells, int32_t width) {
  // A width of zero or less, or a count that is not a multiple of the width, ends the program. For
  // example, 10 cells of width 4 fail, while 12 give three rows. An empty span gives no rows.
  if (width <= 0 || cells.size() % static_cast<size_t>(width) != 0) {
    engineFatalError("map cells: " + std::to_string(cells.size()) + " cells do not form rows of " +
                     std::to_string(width));
  }
  MapRows rows;
  for (size_t start = 0; start < cells.size(); start += static_cast<size_t>(width)) {
    auto row = cells.subspan(start, static_cast<size_t>(width));
    rows.emplace_back(row.begin(), row.end());
  }
  return rows;
}

// Bound-map rows from a grid of code bytes and a grid of side bits.
MapRows boundRowsFromCodesAndSides(std::span<const int32_t> codes, std::span<const int32_t> sides,
                                   int32_t width) {
  if (codes.size() != sides.size()) {
    engineFatalError("bound map: " + std::to_string(codes.size()) + " code cells but " +
                     std::to_string(sides.size()) + " side cells");
  }
  MapRows rows = rowsFromCells(codes, width);
  size_t i = 0;
  for (MapRow& row : rows) {
    for (int32_t& cell : row) {
      // i walks the sides in the same row-major order as the codes, so cell k combines codes[k]
      // with sides[k]. The size check above keeps i inside sides.
      cell = boundCell(cell, sides[i++]);
    }
  }
  return rows;
}

BoundMap contentBoundMap(const MapRows& rows) {
  // Cells of 20 x 16, then the first object code and margins 1 and 1.
  return BoundMap{rows, Size{20, 16}, ContentFirstObjectCode, 1, 1};
}

}  // namespace

GeneratedMaps mapsFromCells(std::span<const int32_t> tiles, std::span<const int32_t> sides,
                            std::span<const int32_t> codes, int32_t width) {
  MapRows bounds = boundRowsFromCodesAndSides(codes, sides, width);
  BoundMap boundmap = contentBoundMap(bounds);
  return GeneratedMaps{rowsFromCells(tiles, width), std::move(bounds), std::move(boundmap)};
}

}  // namespace vesk

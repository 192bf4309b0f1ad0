// What the map tests read off whole maps of cells (the cell encodings
// themselves are engine/runtime/MapCells.h).
#pragma once

#include <cstdint>

#include "content/maps/LevelCells.h"
#include "engine/StdGameDef.h"
#include "engine/runtime/MapCells.h"

namespace vesk::test {

// Tile count of "Qx.bmp" (16 x 16 units), the play levels' tile set.
inline constexpr int32_t QxTileCount = 256;

// Bits 16..31 of a bound cell are always 0.
constexpr bool isValidBoundCell(int32_t cell) { return cell >= 0 && cell <= 0xFFFF; }

// Codes: 0 none, 1 .. firstobjectcode - 1 a subcode or a marker, firstobjectcode .. 255 an object.
constexpr bool isObjectCode(int32_t code, int32_t firstObjectCode = ContentFirstObjectCode) {
  return code >= firstObjectCode && code <= 255;
}
// A code that an object placed directly below takes as its subcode (or, with none below, a marker).
constexpr bool isSubcodeOrMarker(int32_t code, int32_t firstObjectCode = ContentFirstObjectCode) {
  return subcodeFromAbove(code, firstObjectCode) > 0;
}
// A bound cell that holds any code: an object, a subcode or a marker.
constexpr bool hasCode(int32_t cell) { return boundCode(cell) > 0; }

// True when every row has the first row's length (the engine takes the width from the first row).
inline bool isRectangular(const MapRows& rows) {
  for (const auto& row : rows) {
    if (row.size() != rows.front().size()) return false;
  }
  return true;
}

// Cell (c, r) of a map, or `outside` for a position beyond its edges.
inline int32_t cellAt(const MapRows& rows, int32_t c, int32_t r, int32_t outside = 0) {
  if (r < 0 || c < 0 || r >= mapHeight(rows)) return outside;
  const auto& row = rows[static_cast<size_t>(r)];
  if (static_cast<size_t>(c) >= row.size()) return outside;
  return row[static_cast<size_t>(c)];
}

// The subcode that the object placed from bound cell (c, r) takes, by the
// runtime's rule; 0 in the top row, which has no cell above.
inline int32_t subcodeAt(const MapRows& bounds, int32_t c, int32_t r,
                         int32_t firstObjectCode = ContentFirstObjectCode) {
  if (r <= 0) return 0;
  return subcodeFromAbove(boundCode(cellAt(bounds, c, r - 1)), firstObjectCode);
}

// A marker: a subcode-range code with no object code in the cell directly below.
inline bool isLoneMarker(const MapRows& bounds, int32_t c, int32_t r,
                         int32_t firstObjectCode = ContentFirstObjectCode) {
  return isSubcodeOrMarker(boundCode(cellAt(bounds, c, r)), firstObjectCode) &&
         !isObjectCode(boundCode(cellAt(bounds, c, r + 1)), firstObjectCode);
}

}  // namespace vesk::test

#include "content/maps/QxLevel0.h"

#include <cstdint>
#include <iterator>

#include "content/maps/LevelCells.h"

namespace vesk {
namespace {
namespace level {
#include "content/maps/QxLevel0Data.inc"
}  // namespace level
}  // namespace

const MapRows& QxLevel0Map() {
  static const MapRows rows = rowsFromCells(level::kTiles, level::kWidth);
  return rows;
}

const MapRows& QxLevel0Bounds() {
  static const MapRows rows = boundRowsFromParts(level::kCodes, level::kSides, level::kWidth);
  return rows;
}

const BoundMap& QxLevel0BoundMap() {
  static const BoundMap map = playLevelBoundMap(QxLevel0Bounds());
  return map;
}

}  // namespace vesk

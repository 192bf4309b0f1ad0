#include "content/maps/QxLevel0b.h"

#include <cstdint>
#include <iterator>

#include "content/maps/LevelCells.h"

namespace vesk {
namespace {
namespace level {
#include "content/maps/QxLevel0bData.inc"
}  // namespace level
}  // namespace

const MapRows& QxLevel0bMap() {
  static const MapRows rows = rowsFromCells(level::kTiles, level::kWidth);
  return rows;
}

const MapRows& QxLevel0bBounds() {
  static const MapRows rows = boundRowsFromParts(level::kCodes, level::kSides, level::kWidth);
  return rows;
}

const BoundMap& QxLevel0bBoundMap() {
  static const BoundMap map = playLevelBoundMap(QxLevel0bBounds());
  return map;
}

}  // namespace vesk

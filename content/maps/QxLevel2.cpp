#include "content/maps/QxLevel2.h"

#include <cstdint>
#include <iterator>

#include "content/maps/LevelCells.h"

namespace vesk {
namespace {
namespace level {
#include "content/maps/QxLevel2Data.inc"
}  // namespace level
}  // namespace

const MapRows& QxLevel2Map() {
  static const MapRows rows = rowsFromCells(level::kTiles, level::kWidth);
  return rows;
}

const MapRows& QxLevel2Bounds() {
  static const MapRows rows = boundRowsFromParts(level::kCodes, level::kSides, level::kWidth);
  return rows;
}

const BoundMap& QxLevel2BoundMap() {
  static const BoundMap map = playLevelBoundMap(QxLevel2Bounds());
  return map;
}

}  // namespace vesk

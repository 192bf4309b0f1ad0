/*
 * Pulls Level0b's generated cell arrays into a private namespace and builds its maps once from
 * them.
 */
#include "content/maps/QxLevel0b.h"

#include <cstdint>
#include <iterator>

namespace vesk {
namespace {
namespace level0b {
#include "content/maps/QxLevel0bData.inc"
}  // namespace level0b
}  // namespace

const GeneratedMaps& QxLevel0bMaps() {
  return builtOnce<level0b::kTiles, level0b::kSides, level0b::kCodes, level0b::kWidth>();
}

}  // namespace vesk

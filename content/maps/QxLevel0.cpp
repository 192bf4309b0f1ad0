/*
 * Pulls Level0's generated cell arrays into a private namespace and builds its maps once from
 * them.
 */
#include "content/maps/QxLevel0.h"

#include <cstdint>
#include <iterator>

namespace vesk {
namespace {
namespace level0 {
#include "content/maps/QxLevel0Data.inc"
}  // namespace level0
}  // namespace

const GeneratedMaps& QxLevel0Maps() {
  return builtOnce<level0::kTiles, level0::kSides, level0::kCodes, level0::kWidth>();
}

}  // namespace vesk

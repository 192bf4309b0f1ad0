/*
 * Pulls Level2's generated cell arrays into a private namespace and builds its maps once from
 * them.
 */
#include "content/maps/QxLevel2.h"

#include <cstdint>
#include <iterator>

namespace vesk {
namespace {
namespace level2 {
#include "content/maps/QxLevel2Data.inc"
}  // namespace level2
}  // namespace

const GeneratedMaps& QxLevel2Maps() {
  return builtOnce<level2::kTiles, level2::kSides, level2::kCodes, level2::kWidth>();
}

}  // namespace vesk

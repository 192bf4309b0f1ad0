/*
 * Pulls Level1's generated cell arrays into a private namespace and builds its maps once from
 * them.
 */
#include "content/maps/QxLevel1.h"

#include <cstdint>
#include <iterator>

namespace vesk {
namespace {
namespace level1 {
#include "content/maps/QxLevel1Data.inc"
}  // namespace level1
}  // namespace

const GeneratedMaps& QxLevel1Maps() {
  return builtOnce<level1::kTiles, level1::kSides, level1::kCodes, level1::kWidth>();
}

}  // namespace vesk

/*
 * Pulls the title's generated cell arrays into a private namespace and builds its maps once from
 * them.
 */
#include "content/maps/QxTitle.h"

#include <cstdint>
#include <iterator>

namespace vesk {
namespace {
namespace title {
#include "content/maps/QxTitleData.inc"
}  // namespace title
}  // namespace

const GeneratedMaps& QxTitleMaps() {
  return builtOnce<title::kTiles, title::kSides, title::kCodes, title::kWidth>();
}

}  // namespace vesk

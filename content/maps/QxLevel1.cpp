#include "content/maps/QxLevel1.h"

#include "content/maps/LevelCells.h"

namespace vesk {

// The rows themselves are generated data (QxLevel1Map.cpp, QxLevel1Bounds.cpp).
const BoundMap& QxLevel1BoundMap() {
  static const BoundMap map = playLevelBoundMap(QxLevel1Bounds());
  return map;
}

}  // namespace vesk

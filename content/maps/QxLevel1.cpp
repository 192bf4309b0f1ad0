#include "content/maps/QxLevel1.h"

#include "content/maps/MapCells.h"

namespace vesk {

// The rows themselves are generated data (QxLevel1Map.cpp, QxLevel1Bounds.cpp).
const BoundMap& QxLevel1BoundMap() {
  static const BoundMap map{QxLevel1Bounds(), Size{20, 16}, ContentFirstObjectCode, 1, 1};
  return map;
}

}  // namespace vesk

/*
 * Keeps a static table of the five levels' names with pointers to their map accessors, so no map
 * is built until an accessor is called. findLevelMaps is a linear exact-match search.
 */
#include "content/maps/MapRegistry.h"

#include "content/maps/QxLevel0.h"
#include "content/maps/QxLevel0b.h"
#include "content/maps/QxLevel1.h"
#include "content/maps/QxLevel2.h"
#include "content/maps/QxTitle.h"

namespace vesk {

const std::vector<LevelMaps>& levelMapRegistry() {
  static const std::vector<LevelMaps> levels{
      {"Title", &QxTitleMap, &QxTitleBoundMap},       {"Level0", &QxLevel0Map, &QxLevel0BoundMap},
      {"Level0b", &QxLevel0bMap, &QxLevel0bBoundMap}, {"Level1", &QxLevel1Map, &QxLevel1BoundMap},
      {"Level2", &QxLevel2Map, &QxLevel2BoundMap},
  };
  return levels;
}

const LevelMaps* findLevelMaps(std::string_view name) {
  for (const auto& level : levelMapRegistry()) {
    if (level.name == name) return &level;
  }
  return nullptr;
}

}  // namespace vesk

#include "content/maps/MapRegistry.h"

#include "content/maps/QxLevel1.h"
#include "content/maps/QxTitle.h"

namespace vesk {

const std::vector<LevelMaps>& levelMapRegistry() {
  static const std::vector<LevelMaps> levels{
      {"Title", &QxTitleMap, &QxTitleBoundMap},
      {"Level1", &QxLevel1Map, &QxLevel1BoundMap},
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

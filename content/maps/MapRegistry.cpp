#include "content/maps/MapRegistry.h"

#include "content/maps/QxTitle.h"

namespace vesk {

const std::vector<LevelMaps>& levelMapRegistry() {
  static const std::vector<LevelMaps> levels{
      {"Title", &QxTitleMap, &QxTitleBoundMap},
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

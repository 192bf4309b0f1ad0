// The levels whose maps exist, by name: the one table that developer tools
// and the checks over every map read.
#pragma once

#include <string_view>
#include <vector>

#include "engine/StdGameDef.h"

namespace vesk {

struct LevelMaps {
  std::string_view name;          // "Title", "Level0", "Level0b", "Level1", "Level2"
  const MapRows& (*tilemap)();    // the tile map of the level's tile layer
  const BoundMap& (*boundmap)();  // the level's bound map as the content gives it
};

// Every level whose maps exist, in level order.
const std::vector<LevelMaps>& levelMapRegistry();

// The entry of the level with this name (letter case counts), or nullptr.
const LevelMaps* findLevelMaps(std::string_view name);

}  // namespace vesk

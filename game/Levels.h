// The game's five levels, in the order the engine numbers them (1 to 5), and
// the object types they list.
#pragma once

#include <vector>

#include "game/GameState.h"

namespace vesk::game {

// The object types of the four play levels, in the order the engine lists them.
const std::vector<VeskObject>& LevelObjects();
// The title's demonstration character: the main character deaf to keys.
const VeskObject& TitleMainCharObject();

const Level<GameState>& TitleLevel();
const Level<GameState>& Level0();
const Level<GameState>& Level0b();
const Level<GameState>& Level1();
const Level<GameState>& Level2();

// The options of the title and of every play level.
LevelOptions TitleOptions();
LevelOptions PlayLevelOptions();

}  // namespace vesk::game

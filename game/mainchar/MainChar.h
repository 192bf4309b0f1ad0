// The main character: the player's object, code 240.
#pragma once

#include "game/GameState.h"

namespace vesk::game {

const VeskObject& MainCharObject();

}  // namespace vesk::game

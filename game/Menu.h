// The title menu: a cursor beside "Beginner", "Advanced" and "Exit", moved by
// the up and down arrows; space or Enter chooses.
#pragma once

#include "game/GameState.h"

namespace vesk::game {

const VeskObject& MenuObject();

}  // namespace vesk::game

// The game: its definition as the engine plays it, its attributes and its
// initial state (the program, game/main/main.cpp, starts it).
#pragma once

#include <cstdint>
#include <vector>

#include "game/GameState.h"

namespace vesk::game {

// The five levels and the game's answers to the engine.
const Game<GameState>& VeskGame();

// 320 x 240 pixels, 16-bit colour.
const std::vector<GameAttribute>& GameAttributes();

// The initial state with the random generator seeded.
GameState SeededGameState(int32_t seed);

}  // namespace vesk::game

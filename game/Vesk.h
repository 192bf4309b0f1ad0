// The game: its definition as the engine plays it, and its start.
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

// Plays the game on the screen, keys, sound and music, with the pictures,
// sounds and music from `resources` first; returns when the game ends.
void Start(int32_t seed, ResourceTable resources);

}  // namespace vesk::game

// Which level comes next, and whether the running level ends: the game's
// three answers to the engine besides its texts.
#pragma once

#include <cstdint>
#include <utility>

#include "game/GameState.h"

namespace vesk::game {

// A new game: not the title, in a level, 3 lives, counters and score 0.
GameState PlayState(GameState s);
// Back to the title: level 1, counters and score 0, no "GAME OVER"; lives kept.
GameState TitleState(GameState s);

// The `quit` flag, and the state with it cleared.
std::pair<bool, GameState> QuitFunction(GameState s);
// The next level number (0 ends the game) and the state to enter it with.
std::pair<int32_t, GameState> NextLevelFunction(GameState s);

}  // namespace vesk::game

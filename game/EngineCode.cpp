// The engine's level loop and event dispatch for the game's state, compiled
// once for the whole game (game/GameState.h says so to every other file).
#include "engine/StdGameStart.h"
#include "game/GameState.h"

namespace vesk {
template void init<game::GameState>(const Game<game::GameState>&, game::GameState,
                                    const std::vector<GameAttribute>&, const EngineOS&);
}  // namespace vesk

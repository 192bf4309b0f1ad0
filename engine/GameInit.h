// The game's process on the logic thread, declared for the game: a game
// names it to compile it once for its state (an explicit instantiation in
// one file that includes its definition, engine/StdGameStart.h).
#pragma once

#include <vector>

#include "engine/EngineOS.h"
#include "engine/StdGameDef.h"

namespace vesk {

template <class GS>
void init(const Game<GS>& game, GS gs, const std::vector<GameAttribute>& attributes,
          const EngineOS& os);

}  // namespace vesk

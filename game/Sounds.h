// The game's sound content: the samples every play level loads, and the
// title's music.
#pragma once

#include <vector>

#include "game/GameState.h"

namespace vesk::game {

// The fourteen samples of the play levels (not in id order: look up by id).
const std::vector<SoundSample>& SoundSamples();

// "Vesk.mid", repeated while the title runs, stopped when it ends.
const Music& TitleMusic();

}  // namespace vesk::game

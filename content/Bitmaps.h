// Every picture the catalogue names, each once: the list against which the
// generated picture files are checked (size and transparent pixel).
#pragma once

#include <vector>

#include "engine/StdGameDef.h"

namespace vesk {

const std::vector<GameBitmap>& AllGameBitmaps();

}  // namespace vesk

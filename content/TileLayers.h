// The tile layers: the front layer of each level, drawing that level's tile
// map from the tile set and scrolling exactly with the view.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

const Layer& QxTitleLayer();  // the title, 26 rows of 16

}  // namespace vesk

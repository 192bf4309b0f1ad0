// The tile layers: the front layer of each level, drawing that level's tile
// map from the tile set and scrolling exactly with the view.
#pragma once

#include "engine/StdGameDef.h"

namespace vesk {

const Layer& QxTitleLayer();    // the title, 26 rows of 16
const Layer& QxLevel1Layer();   // Level1, 34 rows of 159
const Layer& QxLevel2Layer();   // Level2, 33 rows of 159
const Layer& QxLevel0Layer();   // Level0, 34 rows of 159
const Layer& QxLevel0bLayer();  // Level0b, 34 rows of 159

}  // namespace vesk

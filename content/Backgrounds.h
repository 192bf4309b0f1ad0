// The background layers behind the tile layer of every level: three pictures
// on one map, scrolling at a third of the view's speed.
#pragma once

#include <cstdint>

#include "engine/StdGameDef.h"

namespace vesk {

const GameBitmap& BackGr1Bitmap();
const GameBitmap& BackGr2Bitmap();
const GameBitmap& BackGr3Bitmap();

// The three backgrounds share one map of 7 rows of 4 tiles, one game area wide.
const MapRows& BackGr1Map1();
const MapRows& BackGr2Map1();
const MapRows& BackGr3Map1();

// A third of the view position in each direction, truncated toward zero; the
// frame number is ignored.
Point2 BackGrMovement(Point2 view, int32_t frame);

const Layer& BackGr1Map1Layer();  // Level0, Level1
const Layer& BackGr2Map1Layer();  // Level0b, Level2
const Layer& BackGr3Map1Layer();  // the title

}  // namespace vesk

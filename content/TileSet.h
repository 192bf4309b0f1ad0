// The tile set "Qx.bmp": its bitmap, the tile sequences attached to it, the
// movement of the tile layers and the sprites that show single tiles for the
// scenery drawn in front of the playfield.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/StdGameDef.h"

namespace vesk {

const GameBitmap& QxBitmap();

const TileSequence& QxSeq1();
const TileSequence& QxSeq2();
const TileSequence& QxSeq3();
// [QxSeq1, QxSeq2, QxSeq3]: the `sequences` of every tile layer.
const std::vector<TileSequence>& QxSequences();

// A tile layer scrolls exactly with the view: the layer position is the view
// position, whatever the frame number.
Point2 TileLayerMovement(Point2 view, int32_t frame);

// Tiles 227, 199 and 228, shown in front of the layers by the in-front objects.
const Sprite& InFrontSprite1();
const Sprite& InFrontSprite2();
const Sprite& InFrontSprite3();

}  // namespace vesk

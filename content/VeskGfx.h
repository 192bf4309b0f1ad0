// The game's content catalogue: the tile set with its sequences and layers,
// the backgrounds and every sprite set. Each record is a constant built once,
// on first use, and shared by every level and object type that names it.
#pragma once

#include "content/Backgrounds.h"
#include "content/Bitmaps.h"
#include "content/CharacterSprites.h"
#include "content/ItemSprites.h"
#include "content/ScenerySprites.h"
#include "content/TileLayers.h"
#include "content/TileSet.h"

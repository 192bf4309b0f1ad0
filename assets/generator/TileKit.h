// The building blocks of the tile set: ground materials, grassy tops, edges,
// water, and a way to cut larger pictures into tiles.
#pragma once

#include <functional>

#include "assets/generator/Image.h"

namespace vesk::gen {

inline constexpr int kTileW = 20;
inline constexpr int kTileH = 16;

// The tree crown's top row: in its three middle tiles (3, 4 or 52, and 5)
// the rows from this one down are the same band of leaves, which the tree
// fronts repeat in front of the hero's feet, whichever of the three a tree
// front stands on.
inline constexpr int kCrownBandTop = 8;

// How a ground body looks: colours and the pattern that joins across tiles.
struct Material {
  uint8_t base, dark, light, edge;
  enum Pattern { Earth, Courses, Stone } pattern;
  uint32_t seed;
};

const Material& earth();      // brown earth of the meadow levels
const Material& sandstone();  // the ochre ground of the later meadow
const Material& rock();       // the blue-grey rock of the evening level
const Material& loam();       // the darker earth inside the hills

Image tileOf(const Material& m, int variant = 0);  // a ground body tile
// Draws a grassy top over rows 0..6 of a tile (flowers when 'flowers').
void grassTop(Image& t, bool flowers = false, uint32_t seed = 1);
// Clears the pixels beyond a rounded corner and draws the edge line there;
// side -1 is the left edge, +1 the right; 'corner' rounds the top rows.
void cutSide(Image& t, const Material& m, int side, bool corner);
// A grass tongue entering from one side at the top: where a lower surface
// runs into the foot of a rise.
void innerCorner(Image& t, int side);
// Water tiles.
Image waterBody(int variant);      // 0 plain, others with bubbles/fish
Image waterSurfaceTile(int side);  // -1 first column, 0 middle, +1 last
// A side of water (pool walls, edges), drawn onto a water tile.
void waterEdge(Image& t, int side, int variant);
void seaFloor(Image& t, int variant);

}  // namespace vesk::gen

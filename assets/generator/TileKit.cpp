/*
 * Paints the game's tiles from palette indices. A material bundles four colours with a pattern
 * kind and a seed; tileOf fills a whole tile from the material's pattern and then adds one
 * decoration chosen by the variant. grassTop, cutSide, innerCorner, waterEdge and seaFloor paint
 * over a tile they are given, so they are applied on top of a base made by tileOf or waterBody.
 * The speckles come from hash2 and Noise fed with fixed seeds and coordinates, not from a clock.
 */
#include "assets/generator/TileKit.h"

#include <cmath>

namespace vesk::gen {

// Each material is a function-local static, built on the first call, so the returned reference
// stays valid for the rest of the program. The seeds 3, 5, 7 and 9 differ, which gives each
// material its own speckle.
const Material& earth() {
  static const Material m{C('n'), C('N'), C('b'), C('M'), Material::Earth, 3};
  return m;
}
const Material& sandstone() {
  static const Material m{C('O'), C('Q'), C('d'), C('M'), Material::Courses, 5};
  return m;
}
const Material& rock() {
  static const Material m{C('A'), C('D'), C('a'), C('K'), Material::Stone, 7};
  return m;
}
const Material& loam() {
  static const Material m{C('N'), C('M'), C('n'), C('K'), Material::Earth, 9};
  return m;
}

Image tileOf(const Material& m, int variant) {
  Image t(kTileW, kTileH, m.base);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      // h runs from 0 to 99. For Earth, values 0 to 8 give dark pixels (about 9 percent) and 9 to
      // 12 give light ones (about 4 percent).
      const uint32_t h = hash2(x, y, m.seed) % 100;
      switch (m.pattern) {
        case Material::Earth:
          if (h < 9)
            t.set(x, y, m.dark);
          else if (h < 13)
            t.set(x, y, m.light);
          break;
        case Material::Courses: {
          // sandstone courses: two rows of blocks a tile, joints staggered
          const bool mortarRow = y == 7 || y == 15;
          // The upper course has its joint at column 9 and the lower one at column 19, so the
          // joints are staggered by half a block. The light pixels at column 10 and column 0 sit
          // just right of each joint.
          const bool joint = (y < 7 && x == 9) || (y > 7 && y < 15 && x == 19);
          if (mortarRow || joint)
            t.set(x, y, m.dark);
          else if (y == 0 || y == 8 || ((y < 7 && x == 10) || (y > 7 && x == 0)))
            t.set(x, y, m.light);
          else if (h < 6)
            t.set(x, y, m.dark);
          break;
        }
        case Material::Stone: {
          // Stone swaps the joints of Courses, upper at 19 and lower at 9. Rows 6 and 14 shade the
          // bottom of each block just above the mortar.
          const bool mortar = y == 15 || (y < 8 ? x == 19 : x == 9) || y == 7;
          if (mortar)
            t.set(x, y, m.edge);
          else if (y == 0 || y == 8 || (y < 8 ? x == 0 : x == 10))
            t.set(x, y, m.light);
          else if (y == 6 || y == 14)
            t.set(x, y, m.dark);
          else if (h < 7)
            t.set(x, y, m.dark);
          break;
        }
      }
    }
  // The seed mixes variant and material; a pebble on earth uses 1 × 31 + 3 = 34, so the same
  // variant lands differently on each material.
  Noise n(static_cast<uint32_t>(variant) * 31u + m.seed);
  switch (variant) {
    case 0: break;
    case 1:  // a pebble
      t.ellipse(5 + n.below(10), 4 + n.below(8), 2.5, 1.8, C('A'));
      t.ellipse(5 + n.below(10), 4 + n.below(8), 1.0, 0.8, C('a'));
      break;
    case 2:  // two small stones
      t.ellipse(4, 11, 1.8, 1.3, C('D'));
      t.ellipse(14, 5, 2.0, 1.5, C('A'));
      t.set(13, 4, C('a'));
      break;
    case 3:  // a root
      t.line(13, 0, 11, 5, 0.5, m.dark);
      t.line(11, 5, 12, 8, 0.5, m.dark);
      break;
    case 4:  // a buried bone
      t.line(5, 9, 14, 7, 0.8, C('Y'));
      t.ellipse(5, 9, 1.4, 1.4, C('Y'));
      t.ellipse(14, 7, 1.4, 1.4, C('Y'));
      break;
    case 5:  // a snail shell fossil
      t.ellipse(10, 8, 4, 3.5, m.light);
      t.ellipse(10, 8, 2.5, 2.2, m.dark);
      t.ellipse(10.5, 8, 1.2, 1.0, m.light);
      break;
    case 6:  // a gem
      t.art(8, 6, {".cu.", "ccuu", ".uU."});
      break;
    // Any variant from 7 up speckles about 12 percent of the pixels dark, with the variant itself
    // as the hash seed.
    default:  // darker patch
      for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
          if ((hash2(x, y, static_cast<uint32_t>(variant)) % 100) < 12) t.set(x, y, m.dark);
      break;
  }
  return t;
}

void grassTop(Image& t, bool flowers, uint32_t seed) {
  for (int x = 0; x < kTileW; ++x) {
    // The blade hash uses the fixed seed 77 and row 0, so every grass tile has the same blades and
    // neighbouring tiles join. Columns without a blade become the key colour and are therefore
    // transparent.
    const uint32_t h = hash2(x, 0, 77);
    // blades poking up from the top row
    if (h % 3 == 0)
      t.set(x, 0, C('e'));
    else
      t.set(x, 0, kKey);
    t.set(x, 1, C('l'));
    t.set(x, 2, C('l'));
    t.set(x, 3, C('e'));
    t.set(x, 4, C('e'));
    t.set(x, 5, C('E'));
    // Each column drips zero to three dark-green pixels below row 5. With no drip, row 6 takes the
    // colour of row 7 below it.
    const int drip = static_cast<int>(h % 4);
    for (int y = 6; y < 6 + drip; ++y) t.set(x, y, C('E'));
    if (drip == 0) t.set(x, 6, t.at(x, 7));
  }
  for (int x = 1; x < kTileW; x += 4) t.set(x + static_cast<int>(hash2(x, 1, 5) % 2), 2, C('e'));
  if (flowers) {
    Noise n(seed);
    for (int i = 0; i < 3; ++i) {
      const int x = 2 + n.below(16);
      const uint8_t c = (i % 2) ? C('y') : C('p');
      t.set(x, 0, c);
      t.set(x - 1, 1, c);
      t.set(x + 1, 1, c);
      t.set(x, 1, C('w'));
    }
  }
}

// The sign of side picks the edge: a negative side paints the left edge, any other value the
// right. The corner rounds the top five rows with radius 5: inset = 5 − sqrt(25 − dy²), which is 3
// at row 0 (dy 4.5), 1 at row 1 and 0 at row 4. The cleared pixels become the key colour. Inside
// the grass rows the edge stays green, and it gets no dark inner line.
void cutSide(Image& t, const Material& m, int side, bool corner) {
  for (int y = 0; y < kTileH; ++y) {
    int inset = 0;
    if (corner && y < 5) {
      const double r = 5.0, dy = r - y - 0.5;
      inset = static_cast<int>(std::lround(r - std::sqrt(std::max(0.0, r * r - dy * dy))));
    }
    for (int i = 0; i < inset; ++i) t.set(side < 0 ? i : kTileW - 1 - i, y, kKey);
    const int edgeX = side < 0 ? inset : kTileW - 1 - inset;
    const bool inGrass = corner && y < 7;
    t.set(edgeX, y, inGrass ? C('E') : m.edge);
    if (!inGrass) t.set(edgeX - side, y, m.dark);
  }
}

// Paints a green triangle along the side. Row 1 spans five pixels and row 5 spans one, in the same
// light, mid and dark greens that grassTop uses for rows 1 to 5.
void innerCorner(Image& t, int side) {
  for (int y = 1; y < 6; ++y) {
    const int len = 6 - y;
    for (int i = 0; i < len; ++i) {
      const int x = side < 0 ? i : kTileW - 1 - i;
      t.set(x, y, y < 3 ? C('l') : (y < 5 ? C('e') : C('E')));
    }
  }
}

Image waterBody(int variant) {
  Image t(kTileW, kTileH, C('v'));
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) {
      // gentle horizontal ripples that join across tiles
      const int wave = static_cast<int>(std::lround(1.5 * std::sin((x + (y / 4) * 5) * 0.314159)));
      if ((y + wave) % 8 == 3 && (x + y) % 5 != 0) t.set(x, y, C('V'));
    }
  Noise n(static_cast<uint32_t>(variant) + 40u);
  switch (variant) {
    case 0: break;
    case 1:  // bubbles
      t.ellipse(6, 10, 1.2, 1.2, C('x'));
      t.set(9, 5, C('x'));
      t.set(8, 2, C('x'));
      break;
    case 2:  // a little fish
      t.art(5, 6, {".oo.o", "ooooo", "kooo."});
      t.set(5, 7, C('k'));
      t.set(6, 6, C('w'));
      t.set(6, 6, C('k'));
      break;
    case 3:  // deeper water
      // Darkens about a quarter of the pixels that are still plain water.
      for (int y = 0; y < kTileH; ++y)
        for (int x = 0; x < kTileW; ++x)
          if (t.at(x, y) == C('v') && (hash2(x, y, 3) % 4) == 0) t.set(x, y, C('V'));
      break;
    default: t.set(3 + n.below(14), 2 + n.below(12), C('x')); break;
  }
  return t;
}

Image waterSurfaceTile(int side) {
  Image t(kTileW, kTileH);
  // the surface lies at row 10 of the row above the water pieces; the
  // animated water sprite covers it from row 5 downward
  for (int y = 10; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x) t.set(x, y, y == 10 ? C('w') : (y == 11 ? C('x') : C('v')));
  // A nonzero side adds a 3 × 2 white block on rows 9 and 10 at the left or right edge.
  if (side != 0) {
    const int x0 = side < 0 ? 0 : kTileW - 3;
    t.rect(x0, 9, 3, 2, C('w'));
  }
  return t;
}

void waterEdge(Image& t, int side, int variant) {
  for (int y = 0; y < kTileH; ++y) {
    // The edge is 2 or 3 pixels deep, changing every three rows. Its outermost column is dark
    // blue.
    const int depth = 2 + static_cast<int>(hash2(y / 3, variant, 11) % 2);
    for (int i = 0; i < depth; ++i)
      t.set(side < 0 ? i : kTileW - 1 - i, y, i == 0 ? C('U') : C('V'));
  }
  if (variant == 1) {  // pebbles against the side
    t.ellipse(side < 0 ? 3 : 16, 9, 2.2, 1.6, C('D'));
    t.ellipse(side < 0 ? 3 : 16, 8.5, 1.0, 0.7, C('A'));
  } else if (variant == 2) {  // a strand of weed
    const double x = side < 0 ? 4 : 15;
    t.line(x, 15, x + 2, 9, 0.6, C('E'));
    t.line(x + 2, 9, x, 3, 0.6, C('G'));
  }
}

void seaFloor(Image& t, int variant) {
  for (int x = 0; x < kTileW; ++x) {
    // The floor starts at row 11 or 12, changing every three columns. Its top row is tan and the
    // rows below it are sand.
    const int top = 11 + static_cast<int>(hash2(x / 3, 0, 13) % 2);
    for (int y = top; y < kTileH; ++y) t.set(x, y, y == top ? C('b') : C('d'));
  }
  switch (variant) {
    case 1:  // weed
      t.line(6, 12, 8, 5, 0.6, C('E'));
      t.line(8, 5, 6, 1, 0.6, C('G'));
      t.line(13, 12, 12, 6, 0.6, C('G'));
      break;
    case 2:  // shell
      t.art(10, 9, {".pp.", "pppp", "pRpR"});
      break;
    case 3:  // stones
      t.ellipse(5, 11, 2.5, 1.8, C('A'));
      t.ellipse(14, 12, 2.0, 1.5, C('D'));
      break;
    default: break;
  }
}

}  // namespace vesk::gen

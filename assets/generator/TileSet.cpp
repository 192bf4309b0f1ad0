// "Qx.bmp": the tile set, 16 x 16 tiles of 20 x 16. Ground and water tiles
// are drawn from materials (TileKit); trees, bushes and other scenery are
// drawn as whole pictures and cut into the tiles the maps put together.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/generator/Assets.h"
#include "assets/generator/TileKit.h"

namespace vesk::gen {

namespace {

class TileSheet {
 public:
  TileSheet() : img_(16 * kTileW, 16 * kTileH) {}
  void put(int k, const Image& t) {
    if (k < 1 || k > 256)
      throw std::runtime_error("tile number out of range: " + std::to_string(k));
    if (done_.count(k)) throw std::runtime_error("tile drawn twice: " + std::to_string(k));
    done_[k] = true;
    img_.paste(t, ((k - 1) % 16) * kTileW, ((k - 1) / 16) * kTileH, true);
  }
  Image get(int k) const {
    return img_.crop(((k - 1) % 16) * kTileW, ((k - 1) / 16) * kTileH, kTileW, kTileH);
  }
  // Cuts a picture into tiles: each entry names a tile and the picture's cell.
  void cut(const Image& pic, std::initializer_list<std::array<int, 3>> cells) {
    for (const auto& c : cells) put(c[0], pic.crop(c[1] * kTileW, c[2] * kTileH, kTileW, kTileH));
  }
  bool has(int k) const { return done_.count(k) != 0; }
  const Image& image() const { return img_; }

 private:
  Image img_;
  std::map<int, bool> done_;
};

// ------------------------------------------------------------------ ground

Image surface(const Material& m, int variant = 0, bool flowers = false) {
  Image t = tileOf(m, variant);
  grassTop(t, flowers, static_cast<uint32_t>(variant) + 3u);
  return t;
}

Image end(const Material& m, int side, int variant = 0) {
  Image t = surface(m, variant);
  cutSide(t, m, side, true);
  return t;
}

Image wall(const Material& m, int side, int variant = 0) {
  Image t = tileOf(m, variant);
  cutSide(t, m, side, false);
  return t;
}

Image corner(const Material& m, int side, int variant = 0) {
  Image t = tileOf(m, variant);
  innerCorner(t, side);
  return t;
}

// A ground tile whose side meets water: the edge wet and dark.
Image bankWall(const Material& m, int side, int variant = 0) {
  Image t = wall(m, side, variant);
  for (int y = 0; y < kTileH; y += 3) t.set(side < 0 ? 2 : kTileW - 3, y + 1, C('V'));
  return t;
}

// A surface whose side slopes down to water.
Image bankSurface(const Material& m, int side, int variant = 0) {
  Image t = surface(m, variant);
  cutSide(t, m, side, true);
  // a little sand at the water's edge
  const int x0 = side < 0 ? 1 : kTileW - 5;
  t.rect(x0, 7, 4, 2, C('d'));
  return t;
}

// A solid block standing on its own: bevelled stone.
Image block(uint8_t face, uint8_t light, uint8_t dark, int crack) {
  Image t(kTileW, kTileH, face);
  t.rect(0, 0, kTileW, 1, C('k'));
  t.rect(0, kTileH - 1, kTileW, 1, C('k'));
  t.rect(0, 0, 1, kTileH, C('k'));
  t.rect(kTileW - 1, 0, 1, kTileH, C('k'));
  t.rect(1, 1, kTileW - 2, 2, light);
  t.rect(1, 1, 2, kTileH - 2, light);
  t.rect(1, kTileH - 3, kTileW - 2, 2, dark);
  t.rect(kTileW - 3, 1, 2, kTileH - 2, dark);
  t.set(4, 4, C('w'));
  t.set(5, 4, C('w'));
  t.set(4, 5, C('w'));
  if (crack) {
    t.line(12, 3, 10, 8, 0.4, dark);
    t.line(10, 8, 13, 12, 0.4, dark);
  }
  return t;
}

// The title frame: warm wooden planks with nails.
Image frameTile() {
  Image t(kTileW, kTileH, C('n'));
  for (int x = 0; x < kTileW; ++x) {
    t.set(x, 0, C('b'));
    t.set(x, 7, C('M'));
    t.set(x, 8, C('b'));
    t.set(x, 15, C('M'));
  }
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < kTileW; ++x)
      if (hash2(x / 4, y, 21) % 9 == 0 && y % 8 != 0 && y % 8 != 7) t.set(x, y, C('N'));
  t.set(2, 3, C('D'));
  t.set(17, 3, C('D'));
  t.set(7, 11, C('D'));
  t.set(12, 11, C('D'));
  // rounded corners; the top-left one also carries the sheet's key colour
  for (auto [x, y] : {std::pair{0, 0}, {kTileW - 1, 0}, {0, kTileH - 1}, {kTileW - 1, kTileH - 1}})
    t.set(x, y, kKey);
  return t;
}

// ------------------------------------------------------------------- trees

// The crown of a tree: five tiles across and seven down, the seventh row
// only a lobe over the trunk's column and its two left neighbours.
Image crownPicture() {
  Image mask(100, 112);
  const uint8_t on = C('e');
  // a rounded block of leaves over rows 1 to 6, so that its sides run
  // straight down and the edge tiles of different rows can stand in for
  // each other; bumps on top over the middle columns; a lobe underneath
  // over the trunk's column and its two left neighbours
  const double left = 1, right = 98, top = 13, bottom = 96, radius = 16;
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 100; ++x) {
      const double cx = std::clamp(static_cast<double>(x), left + radius, right - radius);
      const double cy = std::clamp(static_cast<double>(y), top + radius, bottom - radius);
      if (x >= left && x <= right && y >= top && y <= bottom &&
          std::hypot(x - cx, y - cy) <= radius)
        mask.set(x, y, on);
    }
  // three equal bumps over the middle columns, full from the band down
  for (int x = 20; x < 80; ++x) {
    const int d = (x - 20) % 20 - 10;
    const int yTop = 2 + (d * d) / 20;
    for (int y = yTop; y < 20; ++y) mask.set(x, y, on);
  }
  mask.ellipse(33, 95, 27, 13, on);
  for (int y = 96; y < 112; ++y)
    for (int x = 60; x < 100; ++x) mask.set(x, y, kKey);
  Image pic(100, 112);
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 100; ++x)
      if (!mask.isKey(x, y)) pic.set(x, y, C('E'));
  // clusters of leaves scattered over the crown, lit from the top left;
  // lower clusters overlap the ones above them
  struct Cluster {
    double x, y, r;
  };
  std::vector<Cluster> clusters;
  for (int i = 0; i < 400 && clusters.size() < 95; ++i) {
    const double x = static_cast<double>(hash2(i, 1, 31) % 100),
                 y = static_cast<double>(hash2(i, 2, 31) % 112);
    if (mask.isKey(static_cast<int>(x), static_cast<int>(y))) continue;
    bool crowded = false;
    for (const auto& c : clusters) crowded = crowded || std::hypot(c.x - x, c.y - y) < 6.5;
    if (!crowded) clusters.push_back({x, y, 4.5 + static_cast<double>(hash2(i, 3, 31) % 3)});
  }
  std::sort(clusters.begin(), clusters.end(),
            [](const Cluster& a, const Cluster& b) { return a.y < b.y; });
  for (const auto& c : clusters) {
    Image cl(100, 112);
    cl.ellipse(c.x + 0.8, c.y + 1.2, c.r, c.r * 0.9, C('G'));
    cl.ellipse(c.x, c.y, c.r - 0.6, c.r * 0.85 - 0.6, C('e'));
    cl.ellipse(c.x - c.r * 0.35, c.y - c.r * 0.35, c.r * 0.42, c.r * 0.36, C('l'));
    for (int y = 0; y < 112; ++y)
      for (int x = 0; x < 100; ++x)
        if (!cl.isKey(x, y) && !mask.isKey(x, y)) pic.set(x, y, cl.at(x, y));
  }
  // the trunk shows below the leaves in the lowest row
  for (int y = 104; y < 112; ++y)
    for (int x = 46; x < 54; ++x) pic.set(x, y, x < 48 ? C('n') : (x > 51 ? C('M') : C('N')));
  // dark outline along the crown's edge, inside it
  for (int y = 0; y < 112; ++y)
    for (int x = 0; x < 100; ++x) {
      if (pic.isKey(x, y)) continue;
      if (pic.isKey(x - 1, y) || pic.isKey(x + 1, y) || pic.isKey(x, y - 1) || pic.isKey(x, y + 1))
        pic.set(x, y, C('F'));
    }
  // the band of the top row's three middle tiles, the same in each
  const Image band = pic.crop(40, kCrownBandTop, kTileW, kTileH - kCrownBandTop);
  pic.paste(band, 20, kCrownBandTop, true);
  pic.paste(band, 60, kCrownBandTop, true);
  return pic;
}

// A crown tile with fruit or blossom added (away from the tile's edges).
Image withFruit(Image t, int kind, uint32_t seed) {
  Noise n(seed);
  const int count = 1 + n.below(2);
  for (int i = 0; i < count; ++i) {
    const int x = 4 + n.below(12), y = 3 + n.below(9);
    if (t.isKey(x, y) || t.isKey(x + 2, y + 2) || t.isKey(x - 1, y - 1)) continue;
    if (kind == 0) {  // an apple
      t.ellipse(x + 0.5, y + 0.5, 1.8, 1.8, C('r'));
      t.set(x, y, C('p'));
      t.set(x + 1, y - 2, C('N'));
    } else {  // a blossom
      t.set(x, y - 1, C('w'));
      t.set(x - 1, y, C('w'));
      t.set(x + 1, y, C('w'));
      t.set(x, y + 1, C('w'));
      t.set(x, y, C('y'));
    }
  }
  return t;
}

Image trunkTile(bool birch, bool knot) {
  Image t(kTileW, kTileH);
  for (int y = 0; y < kTileH; ++y)
    for (int x = 6; x < 14; ++x) {
      uint8_t c = birch ? C('a') : C('N');
      if (x == 6)
        c = C('k');
      else if (x == 13)
        c = C('k');
      else if (x == 7)
        c = birch ? C('w') : C('n');
      else if (x == 12)
        c = birch ? C('A') : C('M');
      else if (hash2(x, y, birch ? 8 : 9) % 6 == 0)
        c = birch ? C('D') : C('M');
      t.set(x, y, c);
    }
  if (knot) {
    t.ellipse(10, 8, 1.6, 2, C('M'));
    t.set(10, 8, C('K'));
  }
  return t;
}

// Roots where a trunk meets the ground: 'under' is the tile below the trunk,
// otherwise the tile to its left with a root's tip.
Image rootTile(bool under, bool birch, bool onGrass) {
  Image t(kTileW, kTileH);
  const uint8_t bark = birch ? C('a') : C('N'), shade = birch ? C('A') : C('M');
  if (under) {
    t.rect(6, 0, 8, kTileH, bark);
    t.line(7, 8, 1, 15, 1.3, bark);
    t.line(12, 8, 18, 15, 1.3, bark);
    t.rect(12, 0, 2, kTileH, shade);
    t.line(7, 10, 0, 15, 0.6, shade);
  } else {
    t.line(26, 8, 12, 15, 1.3, bark);
    t.line(26, 10, 11, 15, 0.5, shade);
  }
  t.outline(C('k'));
  if (!onGrass) {
    t.recolourRow(kTileH - 1, C('k'), bark);
  }
  return t;
}

// ------------------------------------------------------------ small scenery

// A bush made of segments: left cap, middles, right cap; two tiles high.
// kind selects its colour and flowers.
Image bushPicture(int widthTiles, int kind) {
  Image p(widthTiles * kTileW, 2 * kTileH);
  const double w = widthTiles * kTileW;
  // a dark mass, then leaf clusters in two rows, the lower row in front
  p.ellipse(w / 2, 20, w / 2 - 1.5, 11, C('G'));
  p.rect(2, 22, static_cast<int>(w) - 4, 10, C('G'));
  const int perRow = widthTiles * 2;
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < perRow - row; ++i) {
      const double cx = 7 + (i + 0.5 * row) * (w - 14) / std::max(1, perRow - 1);
      const double cy = row == 0 ? 12 + (i % 2) * 2 : 22 + (i % 2);
      p.ellipse(cx + 0.8, cy + 1.2, 6, 5.5, C('E'));
      p.ellipse(cx, cy, 5.5, 5, C('e'));
      p.ellipse(cx - 2, cy - 2, 2.4, 1.8, C('l'));
    }
  p.rect(2, 29, static_cast<int>(w) - 4, 3, C('E'));
  Noise n(static_cast<uint32_t>(kind) + 100u);
  if (kind > 0) {
    const uint8_t petals[] = {C('p'), C('r'), C('y'), C('w')};
    for (int i = 0; i < widthTiles * 4; ++i) {
      const int x = 5 + n.below(static_cast<int>(w) - 10), y = 7 + n.below(18);
      if (p.isKey(x, y) || p.isKey(x + 1, y)) continue;
      p.set(x, y, petals[(kind + i) % 4]);
      p.set(x + 1, y, petals[(kind + i) % 4]);
      p.set(x, y + 1, C('y'));
    }
  }
  p.outline(C('F'));
  // stands on the ground: no outline along the bottom row
  p.recolourRow(p.height() - 1, C('F'), kKey);
  return p;
}

// A tall reed clump, stackable: top, two middle segments, a second top.
Image reedSegment(int part) {
  Image t(kTileW * 2, kTileH);
  const double xs[] = {8, 17, 25, 32};
  for (int i = 0; i < 4; ++i) {
    const double x = xs[i];
    t.line(x, part == 0 || part == 3 ? 6 + (i % 2) * 3 : 0, x, 15.5, 0.6, C('E'));
    if (part == 1 || part == 2) {
      const double ly = (part == 1 ? 4 : 10) + (i % 2) * 3;
      t.line(x, ly, x + (i % 2 ? 4 : -4), ly - 3, 0.6, C('e'));
    }
  }
  if (part == 0) {  // cattail heads
    for (int i = 0; i < 4; ++i) t.ellipse(xs[i], 4 + (i % 2) * 3, 1.6, 3.2, C('M'));
  } else if (part == 3) {  // sunflower heads
    for (int i = 0; i < 4; i += 2) {
      t.ellipse(xs[i] + 1, 5, 4, 4, C('y'));
      t.ellipse(xs[i] + 1, 5, 1.8, 1.8, C('N'));
    }
  }
  Image o = t;
  o.outline(C('F'));
  for (int y = 0; y < kTileH; ++y)  // outline only the heads, keep stems joining
    for (int x = 0; x < o.width(); ++x)
      if (o.at(x, y) == C('F') && (part == 1 || part == 2 || y >= 13)) o.set(x, y, kKey);
  return o;
}

Image boulderPicture() {
  Image p(2 * kTileW, 2 * kTileH);
  p.ellipse(20, 21, 17, 11, C('A'));
  p.ellipse(15, 16, 9, 6, C('a'));
  p.ellipse(26, 27, 10, 4, C('D'));
  p.ellipse(12, 14, 2.5, 1.5, C('w'));
  p.ellipse(30, 12, 5, 2, C('e'));  // moss
  p.outline(C('k'));
  p.recolourRow(p.height() - 1, C('k'), C('D'));
  return p;
}

// A young fir, two tiles wide and three high.
Image firPicture() {
  Image p(2 * kTileW, 3 * kTileH);
  p.rect(17, 38, 6, 10, C('N'));
  for (int i = 0; i < 4; ++i) {
    const double top = 2 + i * 9, half = 6 + i * 4;
    for (int y = 0; y < 12; ++y) {
      const double hw = half * y / 11.0;
      p.rect(static_cast<int>(20 - hw), static_cast<int>(top + y), static_cast<int>(2 * hw) + 1, 1,
             i % 2 ? C('E') : C('G'));
    }
    p.line(20 - half * 0.6, top + 8, 20, top + 4, 0.5, C('e'));
  }
  p.outline(C('F'));
  return p;
}

// A tall clipped hedge: rounded top row, then body rows (stackable).
Image hedgeRow(int part) {
  Image t(2 * kTileW, kTileH);
  if (part == 0) {
    t.ellipse(20, 16, 17, 14, C('e'));
    t.ellipse(14, 9, 6, 4, C('l'));
  } else {
    t.rect(3, 0, 34, kTileH, C('e'));
    for (int y = 0; y < kTileH; y += 5) t.line(5, y + 2, 10, y, 0.5, C('l'));
    if (part == 2) {  // its foot in the grass
      t.rect(3, 12, 34, 4, C('E'));
      for (int x = 3; x < 37; x += 3) t.set(x, 11, C('E'));
    }
  }
  for (int y = 0; y < kTileH; ++y)
    for (int x = 0; x < t.width(); ++x)
      if (!t.isKey(x, y) && (hash2(x, y, 55) % 11) == 0) t.set(x, y, C('E'));
  Image o = t;
  o.outline(C('F'));
  if (part != 0)
    for (int x = 0; x < o.width(); ++x) {
      if (o.at(x, 0) == C('F') && t.isKey(x, 0)) o.set(x, 0, kKey);
      if (o.at(x, kTileH - 1) == C('F') && t.isKey(x, kTileH - 1)) o.set(x, kTileH - 1, kKey);
    }
  return o;
}

Image signPicture() {
  Image p(2 * kTileW, 2 * kTileH);
  p.rect(18, 14, 4, 18, C('N'));
  p.rect(19, 14, 1, 18, C('n'));
  p.art(5, 3,
        {
            "nnnnnnnnnnnnnnnnnnnnnn...",
            "nbbbbbbbbbbbbbbbbbbbbbnn.",
            "nbbbbbbbbbbbbbbbbbbbbbbbn",
            "nbbMMMMMMMMMMMMMMMMMMbbbn",
            "nbbbbbbbbbbbbbbbbbbbbbbbn",
            "nbbbbbbbbbbbbbbbbbbbbbnn.",
            "nnnnnnnnnnnnnnnnnnnnnn...",
        });
  p.art(19, 5, {"M..", "MM.", "MMM", "MM.", "M.."});
  p.outline(C('k'));
  return p;
}

Image fencePicture(int tilesWide, bool tall) {
  Image p(tilesWide * kTileW, (tall ? 2 : 1) * kTileH);
  const int h = p.height();
  const int rail1 = tall ? 10 : 5, rail2 = tall ? 20 : 10;
  p.rect(0, rail1, p.width(), 3, C('b'));
  p.rect(0, rail2, p.width(), 3, C('b'));
  for (int x = 4; x < p.width(); x += 10) {
    p.rect(x, tall ? 4 : 1, 4, h - (tall ? 4 : 1), C('n'));
    p.rect(x, tall ? 4 : 1, 1, h - (tall ? 4 : 1), C('b'));
  }
  p.outline(C('M'));
  return p;
}

Image flower(uint8_t petal, int height, uint32_t seed) {
  Image t(kTileW, kTileH);
  Noise n(seed);
  const int x = 8 + n.below(4);
  t.line(x, 15, x, 16 - height, 0.5, C('E'));
  t.line(x, 13, x + 3, 11, 0.5, C('e'));
  const int top = 16 - height;
  t.ellipse(x, top, 2.2, 2.0, petal);
  t.set(x, top, C('y'));
  t.outline(C('F'));
  t.recolourRow(kTileH - 1, C('F'), kKey);
  return t;
}

// A mushroom: a spotted cap on a pale stem; 'small' for the little ones.
Image mushroom(uint8_t cap, bool small) {
  Image t(kTileW, kTileH);
  if (small) {
    t.art(6, 8,
          {
              "..xxxx..",
              ".xxwxxx.",
              "xxxxxxwx",
              "..YYYY..",
              "..YYYY..",
              "..YYYb..",
              "..YYYb..",
          });
  } else {
    t.art(4, 4,
          {
              "...xxxxxx...",
              "..xxwwxxxx..",
              ".xxxwwxxwxx.",
              "xxxxxxxxwwxx",
              "xxwxxxxxxxxx",
              "....YYYY....",
              "....YYYY....",
              "....YYYb....",
              "...YYYYbb...",
              "...YYYYbb...",
              "..YYYYYYbb..",
          });
  }
  t.recolour(C('x'), cap);
  t.outline(C('k'));
  t.recolourRow(kTileH - 1, C('k'), kKey);
  return t;
}

Image grassTuft(uint32_t seed) {
  Image t(kTileW, kTileH);
  Noise n(seed);
  for (int i = 0; i < 7; ++i) {
    const double x = 3 + i * 2.2;
    t.line(x, 15, x + n.below(5) - 2, 7 + n.below(5), 0.5, i % 2 ? C('e') : C('l'));
  }
  return t;
}

Image pedestalPicture() {
  Image p(2 * kTileW, kTileH);
  p.rect(4, 2, 32, 4, C('a'));
  p.rect(8, 6, 24, 10, C('A'));
  p.rect(8, 6, 24, 1, C('D'));
  p.ellipse(20, 11, 3, 2.5, C('y'));
  p.set(20, 11, C('w'));
  p.outline(C('k'));
  return p;
}

Image potTile() {
  Image t(kTileW, kTileH);
  t.art(5, 2,
        {
            "...p.y....",
            "..ppeyy...",
            "...eee....",
            "....e.....",
            "XXXXXXXXXX",
            ".XXXXXXXX.",
            ".XXWWWWXX.",
            "..XXXXXX..",
            "..XXXXXX..",
            "...WWWW...",
        });
  t.outline(C('k'));
  t.recolourRow(kTileH - 1, C('k'), kKey);
  return t;
}

Image lanternPost(bool top) {
  Image t(kTileW, kTileH);
  t.rect(8, 0, 4, kTileH, C('M'));
  t.rect(9, 0, 1, kTileH, C('N'));
  if (top) {
    t.rect(5, 3, 10, 8, C('y'));
    t.rect(7, 5, 6, 4, C('Y'));
    t.rect(4, 2, 12, 1, C('K'));
    t.rect(6, 0, 8, 2, C('K'));
  }
  t.outline(C('k'));
  return t;
}

// ---------------------------------------------------------------- the sheet

void drawGround(TileSheet& s) {
  const Material& E = earth();
  const Material& S = sandstone();
  const Material& R = rock();
  const Material& L = loam();
  // title frame and ground
  s.put(1, frameTile());
  s.put(42, [&] {
    Image t = surface(E, 0, true);
    t.rect(0, 0, kTileW, 1, kKey);
    return t;
  }());
  s.put(43, surface(E, 0, true));
  s.put(44, surface(E, 0));
  s.put(45, tileOf(L, 0));
  s.put(46, tileOf(E, 3));
  s.put(47, tileOf(E, 4));
  s.put(48, tileOf(E, 1));
  // raised block of the title and of the later meadow (sandstone)
  s.put(36, end(S, -1));
  s.put(37, surface(S, 0));
  s.put(38, end(S, +1));
  s.put(39, wall(S, -1));
  s.put(40, tileOf(S, 0));
  s.put(41, wall(S, +1));
  // the meadow ground, left part
  s.put(108, surface(E, 0));
  s.put(107, end(E, -1));
  s.put(92, end(E, +1));
  s.put(117, wall(E, -1));
  s.put(101, wall(E, +1));
  s.put(125, corner(E, -1));
  s.put(148, corner(E, +1));
  s.put(118, tileOf(E, 0));
  s.put(121, tileOf(E, 8));
  s.put(126, tileOf(E, 3));
  s.put(147, tileOf(E, 1));
  s.put(153, tileOf(E, 5));
  s.put(154, tileOf(E, 7));
  s.put(109, tileOf(E, 4));
  s.put(119, surface(E, 1, true));
  s.put(120, end(E, +1, 1));
  s.put(130, wall(E, +1, 2));
  s.put(151, surface(E, 0, true));
  s.put(152, surface(E, 2, true));
  // the meadow ground, right part
  s.put(71, surface(S, 0));
  s.put(72, surface(S, 0, true));
  s.put(73, end(S, +1));
  s.put(81, tileOf(S, 0));
  s.put(82, tileOf(S, 5));
  s.put(115, tileOf(S, 1));
  s.put(163, tileOf(S, 4));
  s.put(164, tileOf(S, 6));
  s.put(83, wall(S, +1, 1));
  s.put(105, corner(S, -1));
  s.put(106, corner(S, +1));
  s.put(156, bankSurface(S, -1));
  s.put(161, bankSurface(S, +1));
  s.put(162, bankSurface(S, -1, 1));
  // hills: loam under grass
  s.put(56, end(L, -1));
  s.put(57, surface(L, 0));
  s.put(58, end(L, +1));
  s.put(63, wall(L, -1));
  s.put(66, wall(L, +1));
  s.put(64, tileOf(L, 0));
  s.put(65, tileOf(L, 3));
  // solid blocks
  s.put(51, block(C('a'), C('w'), C('A'), 0));
  s.put(141, block(C('a'), C('w'), C('A'), 1));
  s.put(188, block(C('q'), C('w'), C('P'), 0));
  // the evening level's rock
  s.put(199, tileOf(R, 0));
  s.put(200, tileOf(R, 2));
  s.put(215, tileOf(R, 6));
  s.put(196, surface(R, 0));
  s.put(212, surface(R, 0, true));
  s.put(195, end(R, -1));
  s.put(197, end(R, +1));
  s.put(198, wall(R, -1));
  s.put(202, wall(R, -1, 1));
  s.put(201, wall(R, +1));
  s.put(203, corner(R, -1));
  s.put(222, corner(R, +1));
  s.put(213, bankSurface(R, +1));
  s.put(216, bankWall(R, +1));
  s.put(224, bankSurface(R, +1, 2));
  s.put(226, bankWall(R, +1, 2));
  s.put(214, bankSurface(R, -1));
  s.put(217, bankWall(R, -1));
  // in-front copies of the tunnel walls
  s.put(227, s.get(202));
  s.put(228, s.get(201));
  // pool walls in the meadow
  s.put(167, bankWall(E, -1));
  s.put(169, bankWall(S, -1));
  s.put(176, bankWall(S, -1, 1));
  s.put(178, bankWall(S, -1, 5));
  s.put(183, bankWall(S, -1, 2));
  s.put(173, bankWall(S, -1, 4));
  s.put(170, bankWall(S, +1));
  s.put(172, bankWall(S, +1, 1));
}

void drawWater(TileSheet& s) {
  s.put(166, waterBody(0));
  s.put(242, waterBody(3));
  s.put(245, waterBody(2));
  s.put(187, waterBody(2));
  s.put(150, waterSurfaceTile(0));
  s.put(239, waterSurfaceTile(0));
  s.put(149, waterSurfaceTile(-1));
  s.put(243, waterSurfaceTile(-1));
  s.put(155, waterSurfaceTile(+1));
  auto edged = [](int side, int variant, int base = 0) {
    Image t = waterBody(base);
    waterEdge(t, side, variant);
    return t;
  };
  auto floored = [](int variant) {
    Image t = waterBody(0);
    seaFloor(t, variant);
    return t;
  };
  s.put(165, edged(-1, 0));
  s.put(174, edged(-1, 1, 1));
  s.put(244, edged(-1, 0, 3));
  // the left side of a pool or pit: weed, pebbles
  s.put(171, edged(-1, 2));
  s.put(177, edged(-1, 2, 1));
  s.put(182, edged(-1, 1));
  s.put(168, edged(+1, 0));
  s.put(175, edged(+1, 1, 1));
  // weed rising from the floor below, then the sandy floor itself
  auto weedy = [](uint32_t seed) {
    Image t = waterBody(0);
    Noise n(seed);
    for (int i = 0; i < 2; ++i) {
      const double x = 4 + n.below(12);
      t.line(x, 15.5, x + 2, 8, 0.6, C('E'));
      t.line(x + 2, 8, x, 2 + n.below(3), 0.6, C('G'));
    }
    return t;
  };
  s.put(180, weedy(180));
  s.put(181, weedy(181));
  s.put(185, floored(3));
  s.put(186, floored(1));
  s.put(179, floored(2));
  s.put(184, floored(0));
}

void drawTrees(TileSheet& s) {
  const Image crown = crownPicture();
  auto cell = [&](int col, int row) {
    return crown.crop(col * kTileW, row * kTileH, kTileW, kTileH);
  };
  // the title's full crown, tiles 2 to 34 in reading order
  int k = 2;
  for (int row = 0; row < 7; ++row)
    for (int col = 0; col < 5; ++col) {
      if (row == 6 && col > 2) continue;
      s.put(k++, cell(col, row));
    }
  // variants with fruit or blossom
  {
    // a blossom above the band
    Image t = cell(2, 0);
    t.art(8, 3, {".w.", "wyw", ".w."});
    s.put(52, t);
  }
  s.put(59, withFruit(cell(0, 1), 0, 2));
  s.put(67, withFruit(cell(0, 2), 0, 3));
  s.put(68, withFruit(cell(0, 3), 1, 4));
  s.put(60, withFruit(cell(4, 2), 0, 5));
  s.put(76, withFruit(cell(1, 2), 0, 6));
  s.put(77, withFruit(cell(2, 2), 0, 7));
  s.put(78, withFruit(cell(3, 2), 1, 8));
  s.put(189, withFruit(cell(2, 1), 0, 9));
  s.put(190, withFruit(cell(3, 1), 0, 10));
  s.put(191, withFruit(cell(1, 2), 1, 11));
  s.put(192, withFruit(cell(2, 3), 0, 12));
  // the lowest lobe over a birch trunk
  {
    Image t = cell(2, 6);
    for (int y = 8; y < kTileH; ++y)
      for (int x = 6; x < 14; ++x)
        if (t.at(x, y) == C('N') || t.at(x, y) == C('n') || t.at(x, y) == C('M'))
          t.set(x, y, x == 7 ? C('w') : (x == 12 ? C('A') : C('a')));
    s.put(110, t);
  }
  s.put(35, trunkTile(false, false));
  s.put(104, trunkTile(false, true));
  s.put(122, trunkTile(true, false));
  s.put(144, rootTile(true, false, true));
  s.put(160, rootTile(true, true, true));
  s.put(159, rootTile(false, true, true));
  s.put(194, rootTile(true, false, true));
  s.put(193, rootTile(false, false, true));
}

void drawScenery(TileSheet& s) {
  // flowering bushes, two tiles high, built from caps and middles
  const Image bushA = bushPicture(2, 1);
  s.cut(bushA, {{89, 0, 0}, {90, 1, 0}, {99, 0, 1}, {100, 1, 1}});
  s.put(116, withFruit(bushA.crop(0, kTileH, kTileW, kTileH), 1, 20));
  const Image bushB = bushPicture(2, 2);
  s.cut(bushB, {{137, 0, 1}, {138, 1, 1}});
  const Image bushC = bushPicture(2, 0);
  s.cut(bushC, {{135, 0, 0}, {136, 1, 0}, {145, 0, 1}, {146, 1, 1}});
  const Image bushD = bushPicture(3, 0);
  s.cut(bushD, {{205, 0, 0}, {206, 1, 0}, {208, 0, 1}, {209, 1, 1}});
  const Image bushE = bushPicture(2, 3);
  s.cut(bushE, {{234, 0, 0}, {235, 1, 0}, {236, 1, 1}});
  const Image bushF = bushPicture(2, 4);
  s.cut(bushF, {{232, 0, 0}, {233, 1, 0}});
  // tall reeds and sunflowers, stackable
  s.cut(reedSegment(0), {{74, 0, 0}, {75, 1, 0}});
  s.cut(reedSegment(1), {{97, 0, 0}, {98, 1, 0}});
  s.cut(reedSegment(2), {{87, 0, 0}, {88, 1, 0}});
  s.cut(reedSegment(3), {{131, 0, 0}, {132, 1, 0}});
  // boulder, fir, hedge, sign, fences
  s.cut(boulderPicture(), {{102, 0, 0}, {103, 1, 0}, {113, 0, 1}, {114, 1, 1}});
  const Image fir = firPicture();
  s.cut(fir, {{111, 0, 0}, {112, 1, 0}, {123, 0, 1}, {124, 1, 1}, {133, 0, 2}, {134, 1, 2}});
  s.cut(hedgeRow(0), {{85, 0, 0}, {86, 1, 0}});
  s.cut(hedgeRow(1), {{93, 0, 0}, {94, 1, 0}});
  s.cut(hedgeRow(2), {{210, 0, 0}, {211, 1, 0}});
  s.cut(hedgeRow(2), {{220, 0, 0}, {221, 1, 0}});
  {
    // where the fir's foot meets the hedge's body
    Image t = fir.crop(kTileW, 2 * kTileH, kTileW, kTileH);
    const Image h = hedgeRow(1).crop(0, 0, kTileW, kTileH);
    for (int y = 0; y < kTileH; ++y)
      for (int x = 10; x < kTileW; ++x)
        if (!h.isKey(x - 10, y)) t.set(x, y, h.at(x - 10, y));
    s.put(218, t);
    s.put(219, hedgeRow(1).crop(0, 0, kTileW, kTileH));
  }
  s.cut(signPicture(), {{61, 0, 0}, {62, 1, 0}, {69, 0, 1}, {70, 1, 1}});
  const Image fence = fencePicture(3, true);
  s.cut(fence, {{127, 0, 0}, {128, 1, 0}, {129, 2, 0}, {139, 0, 1}, {140, 1, 1}});
  s.cut(fencePicture(2, false), {{54, 0, 0}, {55, 1, 0}});
  s.cut(pedestalPicture(), {{95, 0, 0}, {96, 1, 0}});
  // single decorations
  s.put(49, potTile());
  s.put(50, grassTuft(50));
  s.put(53, flower(C('y'), 13, 53));
  s.put(79, mushroom(C('r'), false));
  s.put(80, grassTuft(80));
  s.put(84, flower(C('q'), 9, 84));
  s.put(91, grassTuft(91));
  s.put(142, grassTuft(142));
  s.put(143, flower(C('p'), 8, 143));
  s.put(157, reedSegment(0).crop(0, 0, kTileW, kTileH));
  s.put(158, grassTuft(158));
  s.put(204, lanternPost(true));
  s.put(207, lanternPost(false));
  s.put(229, flower(C('p'), 7, 229));
  s.put(230, grassTuft(230));
  s.put(231, mushroom(C('P'), false));
  s.put(237, flower(C('w'), 6, 237));
  s.put(238, flower(C('y'), 8, 238));
  s.put(240, mushroom(C('o'), true));
  s.put(241, mushroom(C('r'), true));
  // hazard fields: bramble with thorns
  {
    Image body(kTileW, kTileH, C('K'));
    for (int y = 0; y < kTileH; ++y)
      for (int x = 0; x < kTileW; ++x) {
        const uint32_t h = hash2(x, y, 225) % 100;
        if (h < 18)
          body.set(x, y, C('P'));
        else if (h < 24)
          body.set(x, y, C('I'));
      }
    for (int i = 0; i < 3; ++i) {
      const int x = 3 + i * 7, y = 4 + (i % 2) * 6;
      body.set(x, y, C('a'));
      body.set(x + 1, y - 1, C('w'));
    }
    s.put(225, body);
    Image edge = body;
    // a zigzag of thorns along the top
    for (int x = 0; x < kTileW; ++x) {
      const int top = 2 + std::abs((x % 10) - 5);
      for (int y = 0; y < top; ++y) edge.set(x, y, kKey);
      edge.set(x, top, C('k'));
      if (x % 10 == 5) {
        edge.set(x, top - 1, C('a'));
        edge.set(x, top - 2, C('w'));
      }
    }
    s.put(223, edge);
  }
}

}  // namespace

Image makeTileSet() {
  TileSheet s;
  drawGround(s);
  drawWater(s);
  drawTrees(s);
  drawScenery(s);
  // Every tile a map or sprite shows must have been drawn.
  for (int k = 1; k <= 245; ++k)
    if (!s.has(k)) throw std::runtime_error("tile " + std::to_string(k) + " has no picture");
  return s.image();
}

}  // namespace vesk::gen

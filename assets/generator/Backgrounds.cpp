// The three backgrounds, 4 x 3 tiles of 80 x 52: tile 1 the sky, tiles 2-5
// and 6-9 two strips of 320 pixels that wrap seamlessly, tile 10 the lower
// fill; tiles 11 and 12 are never shown and hold the key colour. Every
// shape repeats with a period of 320 pixels so the strips join end to end.
#include <array>
#include <cmath>

#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

constexpr int kW = 320, kStripH = 104;  // the two strips together

// A ridge height at x: a sum of waves whose periods divide 320.
double ridge(double x, double base, std::initializer_list<std::array<double, 3>> waves) {
  double h = base;
  for (const auto& w : waves) h += w[0] * std::sin(kTau * (x * w[1] / kW) + w[2]);
  return h;
}

struct Scheme {
  uint8_t sky, haze, far, farShade, farCap, near, nearShade, fill, fillSpeck, treeLight, tree;
  bool sun, rainbow;
};

// Sky to horizon in the upper strip, distant ridge, then near rolling hills
// and a row of round trees that fill the lower strip.
Image panorama(const Scheme& s) {
  Image p(kW, kStripH, s.sky);
  // haze bands towards the horizon
  for (int y = 30; y < kStripH; ++y)
    for (int x = 0; x < kW; ++x)
      if (y > 40) p.set(x, y, s.haze);
  if (s.sun) {
    p.ellipse(250, 34, 16, 16, C('Y'));
    p.ellipse(250, 34, 13, 13, C('y'));
  }
  if (s.rainbow) {
    const uint8_t bands[] = {C('r'), C('o'), C('y'), C('l'), C('S'), C('P')};
    for (int b = 0; b < 6; ++b)
      for (int x = 0; x < kW; ++x)
        for (int y = 0; y < kStripH; ++y) {
          const double d = std::hypot(x - 64.0, (y - 100.0) * 1.1);
          if (d >= 66 - b * 3 && d < 69 - b * 3) p.set(x, y, bands[b]);
        }
  }
  // distant ridge with light caps
  for (int x = 0; x < kW; ++x) {
    auto farTop = [](double px) {
      return ridge(px, 44, {{10, 2, 0.3}, {6, 5, 1.1}, {3, 11, 2.0}});
    };
    const double top = farTop(x);
    // slopes that fall to the right lie in shade
    const bool shaded = farTop(x + 1) > top + 0.15;
    for (int y = static_cast<int>(top); y < kStripH; ++y) {
      const bool cap = y < top + 3 && top < 36;
      p.set(x, y, cap ? s.farCap : (shaded ? s.farShade : s.far));
    }
  }
  // near rolling hills
  for (int x = 0; x < kW; ++x) {
    const double top = ridge(x, 66, {{7, 3, 2.2}, {4, 7, 0.4}});
    for (int y = static_cast<int>(top); y < kStripH; ++y)
      p.set(x, y, (y < top + 1) ? s.treeLight : (y > top + 12 ? s.nearShade : s.near));
  }
  // a line of round trees, and the fill colour at the foot
  for (int i = 0; i < 20; ++i) {
    const double x = i * 16 + (i % 3) * 3;
    const double y = 84 + (i % 2) * 4;
    const double r = 7 + (i % 4);
    for (int dx = -kW; dx <= kW; dx += kW) {
      p.ellipse(x + dx, y, r, r * 0.9, s.tree);
      p.ellipse(x + dx - r * 0.3, y - r * 0.35, r * 0.45, r * 0.35, s.treeLight);
    }
  }
  for (int y = 92; y < kStripH; ++y)
    for (int x = 0; x < kW; ++x)
      p.set(x, y, (hash2(x % 80, y % 52, 5) % 13) == 0 ? s.fillSpeck : s.fill);
  return p;
}

Image fillTile(const Scheme& s) {
  Image t(80, 52, s.fill);
  for (int y = 0; y < 52; ++y)
    for (int x = 0; x < 80; ++x)
      if (hash2(x, y, 5) % 13 == 0) t.set(x, y, s.fillSpeck);
  return t;
}

Image skyTile(const Scheme& s, bool stars) {
  Image t(80, 52, s.sky);
  if (stars) {
    t.set(13, 9, C('w'));
    t.set(57, 31, C('Y'));
    t.set(36, 44, C('w'));
  }
  return t;
}

}  // namespace

Image makeBackground(int which) {
  Scheme s{};
  switch (which) {
    case 1:  // a bright day over the meadow
      s = {C('S'), C('s'), C('m'), C('j'), C('w'), C('h'), C('H'),
           C('G'), C('E'), C('e'), C('G'), false,  false};
      break;
    case 2:  // an evening glow
      s = {C('Z'), C('z'), C('i'), C('I'), C('g'), C('I'), C('K'),
           C('K'), C('I'), C('i'), C('P'), true,   false};
      break;
    default:  // the title: a rainbow over green hills
      s = {C('S'), C('s'), C('h'), C('H'), C('w'), C('e'), C('E'),
           C('E'), C('G'), C('l'), C('G'), false,  true};
      break;
  }
  const Image pano = panorama(s);
  // tiles numbered in reading order: 1 2 3 4 / 5 6 7 8 / 9 10 11 12
  Image grid(320, 156);
  const Image sky = skyTile(s, which == 2), fill = fillTile(s);
  auto place = [&](int k, const Image& t) {
    grid.paste(t, ((k - 1) % 4) * 80, ((k - 1) / 4) * 52, true);
  };
  place(1, sky);
  for (int i = 0; i < 4; ++i) place(2 + i, pano.crop(i * 80, 0, 80, 52));
  for (int i = 0; i < 4; ++i) place(6 + i, pano.crop(i * 80, 52, 80, 52));
  place(10, fill);
  // tiles 11 and 12 stay in the key colour
  return grid;
}

}  // namespace vesk::gen

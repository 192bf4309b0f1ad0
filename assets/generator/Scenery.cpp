// Clouds, the end-of-level marker, the tree fronts, the log splinter, the
// status icons, the water surface with its splashes, and the stomp flash.
#include <cmath>

#include "assets/generator/Assets.h"
#include "assets/generator/TileKit.h"

namespace vesk::gen {

namespace {

constexpr double kPi = kTau / 2;

Image cloudUnit(int phase) {
  Image u(40, 24);
  const double dx = phase ? 0.8 : 0.0;
  u.ellipse(20, 15, 17, 6.5, C('a'));  // shaded underside
  u.ellipse(11 + dx, 12, 7, 6, C('w'));
  u.ellipse(21 - dx, 9, 9, 7.5, C('w'));
  u.ellipse(30 + dx, 12.5, 6.5, 5.5, C('w'));
  u.ellipse(20, 14, 15.5, 5.0, C('w'));
  u.ellipse(20, 18.5, 14, 2.2, C('a'));
  u.outline(C('L'));
  return u;
}

// The end marker: a golden star medal turning about its upright axis.
Image endingUnit(int phase) {
  Image u(32, 26);
  const double angle = phase * kPi / 4.0;
  const double c = std::cos(angle);
  const double rx = std::max(1.2, 11.0 * std::abs(c));
  const bool front = c > 0.1;
  const bool back = c < -0.1;
  u.ellipse(16, 12.5, rx, 11.5, C('o'));  // rim
  if (rx > 2.5) u.ellipse(16, 12.5, rx - 1.6, 10, front ? C('y') : C('J'));
  if (front && rx > 5) {
    // a five-pointed star, squeezed with the turn
    for (int i = 0; i < 5; ++i) {
      const double a = -kPi / 2 + i * 2 * kPi / 5;
      u.line(16, 13, 16 + std::cos(a) * 7.0 * (rx / 11.0), 13 + std::sin(a) * 7.0, 1.1, C('Y'));
    }
    u.ellipse(16, 13, 2.2 * rx / 11.0 + 0.5, 2.2, C('w'));
  } else if (back && rx > 5) {
    u.ellipse(16, 12.5, (rx - 1.6) * 0.55, 5.5, C('y'));  // the back's embossed ring
    u.ellipse(16, 12.5, (rx - 1.6) * 0.35, 3.5, C('J'));
  }
  if (front && rx > 4) u.ellipse(16 - rx * 0.5, 6, 1.2, 1.6, C('w'));  // gleam
  u.outline(C('k'));
  return u;
}

Image splinterUnit() {
  Image u(12, 8);
  u.art(1, 1,
        {
            "..nnb.....",
            ".nnnnbb...",
            "NnnNnnnbb.",
            ".NNnnNnnn.",
            "...NNNnN..",
        });
  u.outline(C('k'));
  return u;
}

Image heartIcon(bool held) {
  Image u(12, 12);
  const uint8_t fill = held ? C('r') : C('D');
  u.art(1, 2,
        {
            ".xx..xx.",
            "xxxxxxxx",
            "xxxxxxxx",
            ".xxxxxx.",
            "..xxxx..",
            "...xx...",
        });
  u.recolour(C('x'), fill);
  u.set(2, 3, held ? C('w') : C('A'));
  u.outline(C('k'));
  Image out(12, 12);
  out.paste(u, 1, 1);
  return out;
}

// The status icons stand at fixed places beside the status texts and must
// keep clear of every text the line can show, with a pixel to spare:
// - the times sign stands after "Lives" (x 46) and before both counters (x 94
//   and 142); only its columns 5 to 7 stay clear of the "s" before it and of a
//   two-digit count or a three-digit counter after it, so it is three pixels
//   square with its shadow straight below, a little above the digits' middle
//   (lower, its shadow would touch the "s");
// - the score's icon (x 257) stands in the two blanks between "Score" and its
//   seven digits, which leave its columns 0 to 2 free: a colon, its dots where the
//   font puts a colon's, shadowed like the texts (one right, one down);
// - the butterfly and the fly have their cells to themselves.
Image statusIcon(int which) {
  Image u(12, 12);
  switch (which) {
    case 3:  // a times sign between a counter's label and its number
      u.art(5, 3, {"k.k", ".k.", "k.k"});
      u.art(5, 2, {"y.y", ".y.", "y.y"});
      return u;
    case 4:  // a colon between "Score" and its digits
      for (const int top : {2, 7}) {
        u.rect(1, top + 1, 2, 2, C('k'));
        u.rect(0, top, 2, 2, C('y'));
      }
      return u;
    case 5:  // a butterfly
      u.art(1, 2,
            {
                ".pp....pp.",
                "pppp..pppp",
                "pwpp.Kppwp",
                ".ppp.Kppp.",
                "..oo.Koo..",
                ".ooo.Kooo.",
                "..o....o..",
            });
      u.set(5, 1, C('k'));
      u.set(7, 1, C('k'));
      break;
    case 6:  // a fly
      u.art(1, 2,
            {
                "..cc.cc...",
                ".cwcccwc..",
                "..cc.cc...",
                ".DDDDDKK..",
                "DDADADKrK.",
                ".DDDDDKKK.",
                "..k..k....",
            });
      break;
    default: break;
  }
  u.outline(C('k'));
  return u;
}

// The crest of the water surface at column x in frame t of the ten-frame loop:
// a wave one unit long, so neighbouring water pieces join.
double crest(int x, int t) {
  return 2.8 + 1.3 * std::sin(2 * kPi * (x / 20.0 - t / 10.0)) +
         0.5 * std::sin(2 * kPi * (2 * x / 20.0 + t / 10.0));
}

Image waterSurface(int t) {
  Image u(20, 14);
  for (int x = 0; x < 20; ++x) {
    const int top = static_cast<int>(std::lround(crest(x, t)));
    for (int y = top; y < 14; ++y) {
      uint8_t c = C('v');
      if (y == top)
        c = C('w');
      else if (y == top + 1)
        c = C('x');
      else if (y >= 9)
        c = C('v');
      u.set(x, y, c);
    }
  }
  // a few glints drifting along
  const int gx = (t * 2) % 20;
  u.set(gx, 8, C('x'));
  u.set((gx + 1) % 20, 8, C('x'));
  return u;
}

// Side spray: drops thrown up and out to the right, then falling.
Image sprayUnit(int step) {
  Image u(20, 14);
  const double time = step / 4.0;  // 0 .. 1
  for (int d = 0; d < 4; ++d) {
    const double vx = 6 + 4 * d, vy = 10 + 3 * (d % 2);
    const double x = 1 + vx * time, y = 12 - vy * time + 13 * time * time;
    const double r = 2.0 - 0.25 * step;
    if (r > 0.3) {
      u.ellipse(x, y, r, r, d % 2 ? C('x') : C('w'));
    }
  }
  if (step < 2) u.ellipse(2, 12, 2.5 - step, 1.5, C('x'));
  u.outline(C('u'));
  return u;
}

// Centre splash: a crown of water that rises and sinks back into rings.
Image centreSplashUnit(int step) {
  Image u(20, 14);
  const double h[] = {5, 9, 7, 4, 1.5};
  const double w[] = {3, 4, 6, 8, 9};
  u.ellipse(10, 12, w[step], 1.6, C('x'));
  if (step < 4) {
    u.ellipse(10, 12 - h[step] / 2, 2.2 - step * 0.3, h[step] / 2, C('w'));
    u.ellipse(10 - w[step], 11 - h[step] * 0.4, 1.2, 1.2, C('x'));
    u.ellipse(10 + w[step], 11 - h[step] * 0.4, 1.2, 1.2, C('x'));
  }
  u.ellipse(10, 12, std::max(0.5, w[step] - 2.5), 0.8, C('v'));
  u.outline(C('u'));
  return u;
}

Image flashUnit(int step) {
  Image u(24, 18);
  const double size[] = {4, 8, 9.5, 7, 4};
  const double cx = 12, cy = 9;
  const uint8_t rays = step < 3 ? C('y') : C('o');
  for (int i = 0; i < 8; ++i) {
    const double a = i * kPi / 4 + (step % 2) * kPi / 8;
    const double len = size[step] * (i % 2 ? 0.6 : 1.0);
    if (step < 3) {
      u.line(cx, cy, cx + std::cos(a) * len, cy + std::sin(a) * len * 0.8, 1.0, rays);
    } else {
      u.ellipse(cx + std::cos(a) * len, cy + std::sin(a) * len * 0.8, 1.2, 1.2, rays);
    }
  }
  if (step < 3) {
    u.ellipse(cx, cy, 2.5 + step, 2 + step * 0.8, C('w'));
    u.outline(C('J'));
  }
  return u;
}

Image strip(const std::vector<Image>& units, int unitWidth, int totalUnits) {
  Image out(unitWidth * totalUnits, units.empty() ? 0 : units[0].height());
  for (size_t i = 0; i < units.size(); ++i) out.paste(units[i], static_cast<int>(i) * unitWidth, 0);
  return out;
}

}  // namespace

Image makeClouds() {
  Image out(320, 24);
  out.paste(cloudUnit(0), 240, 0);
  out.paste(cloudUnit(1), 280, 0);
  return out;
}

Image makeEnding() {
  std::vector<Image> u;
  for (int i = 0; i < 8; ++i) u.push_back(endingUnit(i));
  return strip(u, 32, 9);
}

// The fronts of the tree tops repeat the band of leaves that the crown's top
// tiles 3, 52 and 5 share, so that they hide the hero's feet in the leaves
// exactly where the crown is drawn, whichever of the three they stand on.
Image makeTreeFront() {
  const Image tiles = makeTileSet();
  const int t = 52 - 1;
  const Image band = tiles.crop((t % 16) * kTileW + 0, (t / 16) * kTileH + kCrownBandTop, kTileW,
                                kTileH - kCrownBandTop);
  Image out(180, 32);
  for (int unit = 4; unit <= 6; ++unit) out.paste(band, (unit - 1) * kTileW, 16 + kCrownBandTop);
  return out;
}

Image makeLogsPart() { return splinterUnit(); }

Image makeStatus() {
  return strip({heartIcon(false), heartIcon(true), statusIcon(3), statusIcon(4), statusIcon(5),
                statusIcon(6)},
               12, 6);
}

Image makeWater() {
  Image out(200, 28);
  for (int t = 0; t < 10; ++t) out.paste(waterSurface(t), t * 20, 0);
  for (int s = 0; s < 5; ++s) out.paste(sprayUnit(s), s * 20, 14);
  for (int s = 0; s < 5; ++s) out.paste(centreSplashUnit(s), 100 + s * 20, 14);
  return out;
}

Image makeFlash() {
  std::vector<Image> u;
  for (int i = 0; i < 5; ++i) u.push_back(flashUnit(i));
  return strip(u, 24, 5);
}

}  // namespace vesk::gen

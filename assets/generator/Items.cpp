// The items: log, butterfly, fly, pick-up burst, extra life, heart,
// springboard and the menu cursor, on units of 20 x 16.
#include <cmath>

#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

// Matches the 20 x 16 unit grid given for Items.bmp in the catalogue.
constexpr int kUnitW = 20, kUnitH = 16;

Image logUnit(int phase) {
  Image u(kUnitW, kUnitH);
  // Drawing order matters: the trunk covers most of the far end, the light and shade strips
  // overwrite the trunk's edges, and the cut face drawn afterwards covers the trunk's right end.
  // The bark rows step with x % 3, so x = 6, 10 and 13 give rows 7, 8 and 8.
  u.ellipse(3.5, 9, 2.5, 4.5, C('N'));                             // far end
  u.rect(3, 5, 13, 9, C('n'));                                     // trunk
  u.rect(3, 5, 13, 2, C('b'));                                     // light along the top
  u.rect(3, 12, 13, 2, C('N'));                                    // shade along the bottom
  for (int x : {6, 10, 13}) u.rect(x, 7 + (x % 3), 2, 1, C('N'));  // bark
  u.ellipse(15.5, 9, 2.8, 4.5, C('b'));                            // cut face with rings
  u.ellipse(15.5, 9, 1.6, 2.8, C('n'));
  u.ellipse(15.5, 9, 0.6, 1.0, C('N'));
  if (phase) u.set(8, 6, C('Y'));  // a glint that comes and goes
  // The leaf pixels lie above the trunk's top row (y = 5), so the outline below gives them their
  // own ring.
  u.set(12, 4, C('e'));            // a leaf sprouting from the bark
  u.set(11, 3, C('l'));
  u.outline(C('k'));
  return u;
}

Image butterflyUnit(bool open) {
  Image u(kUnitW, kUnitH);
  if (open) {
    u.ellipse(6.5, 5.5, 5, 4.5, C('p'));  // upper wings
    u.ellipse(13.5, 5.5, 5, 4.5, C('p'));
    u.ellipse(7, 11, 3.5, 3, C('o'));  // lower wings
    u.ellipse(13, 11, 3.5, 3, C('o'));
    u.ellipse(5.5, 5, 1.5, 1.5, C('w'));
    u.ellipse(14.5, 5, 1.5, 1.5, C('w'));
    u.set(5, 5, C('P'));
    u.set(14, 5, C('P'));
  } else {
    u.ellipse(9, 5.5, 3, 4.5, C('p'));  // wings raised together
    u.ellipse(9.5, 11, 2.5, 3, C('o'));
    u.ellipse(8.5, 5, 1.2, 1.5, C('w'));
  }
  u.rect(10, 4, 1, 10, C('K'));        // body
  u.line(10.5, 4, 8, 1, 0.5, C('k'));  // feelers
  u.line(10.5, 4, 13, 1, 0.5, C('k'));
  u.outline(C('k'));
  return u;
}

Image flyUnit(int phase) {
  Image u(kUnitW, kUnitH);
  // One full sine cycle over the 8 frames: phase 2 gives y = 10.5 and phase 6 gives y = 7.5. The
  // wings alternate every frame.
  const double bob = std::sin(phase * kTau / 8.0) * 1.5;
  const double y = 9 + bob;
  const bool wingsUp = phase % 2 == 0;
  u.ellipse(8.5, y, 3.4, 2.3, C('D'));  // body
  // The stripes and eyes use the rounded y so that they bob with the body.
  u.rect(6, static_cast<int>(std::lround(y)) - 1, 1, 2, C('A'));
  u.rect(8, static_cast<int>(std::lround(y)) - 1, 1, 2, C('A'));
  u.ellipse(12.5, y - 0.5, 2.3, 2.2, C('K'));  // head with big red eyes
  u.rect(13, static_cast<int>(std::lround(y - 2)), 2, 2, C('r'));
  u.set(14, static_cast<int>(std::lround(y - 2)), C('p'));
  u.line(8, y + 2, 7, y + 3.5, 0.4, C('k'));  // legs
  u.line(10, y + 2, 11, y + 3.5, 0.4, C('k'));
  u.outline(C('k'));
  // small wings, flicking up and down
  Image w(kUnitW, kUnitH);
  if (wingsUp) {
    w.ellipse(7, y - 3.5, 1.6, 2.2, C('c'));
    w.ellipse(10, y - 3.8, 1.6, 2.2, C('w'));
  } else {
    w.ellipse(6, y - 1.8, 2.6, 1.2, C('c'));
    w.ellipse(9.5, y - 2.2, 2.6, 1.2, C('w'));
  }
  w.outline(C('A'));
  // The wings are drawn and outlined in their own image, then pasted with key skipped. This puts
  // them over the body's outline without being enclosed by it.
  u.paste(w, 0, 0);
  return u;
}

// The burst where an item is picked up: a star that opens into sparkles.
Image burstUnit(int step) {
  Image u(kUnitW, kUnitH);
  const double cx = 9.5, cy = 7.5;
  // The radius grows from 3 to 9 over steps 0 to 3. At step 3 the points reach x 0.5 to 18.5, and
  // anything past the unit is clipped.
  const double r = 3.0 + 2.0 * step;
  for (int i = 0; i < 8; ++i) {
    // Eight directions a quarter turn apart, turned 0.2 radians further at each step. Odd rays are
    // 0.65 as long, and heights are squashed to 0.75.
    const double a = i * 0.7853981633974483 + step * 0.2;
    const double len = (i % 2 ? 0.65 : 1.0) * r;
    const double x = cx + std::cos(a) * len, y = cy + std::sin(a) * len * 0.75;
    if (step == 0) {
      u.line(cx, cy, x, y, 0.7, C('y'));
    } else {
      // Sparkle radius 1.3, 1.0, then 0.7 for steps 1 to 3.
      const double size = 1.6 - 0.3 * step;
      u.ellipse(x, y, size, size, i % 2 ? C('o') : C('y'));
    }
  }
  // The white core only shows in steps 0 and 1, shrinking by 0.6 each step; the outline switches
  // to 'o' from step 2.
  if (step < 2) u.ellipse(cx, cy, 2.2 - step * 0.6, 2.0 - step * 0.6, C('w'));
  u.outline(step < 2 ? C('J') : C('o'));
  return u;
}

// An extra life: the hero's head in a golden ring.
Image lifeUnit(int phase) {
  Image u(kUnitW, kUnitH);
  u.ellipse(9.5, 8, 8, 7, C('y'));
  u.ellipse(9.5, 8, 6.5, 5.5, C('s'));
  u.line(7, 5, 5, 1, 1.2, C('t'));  // ears
  u.line(10, 5, 9, 1, 1.2, C('t'));
  u.ellipse(9, 8.5, 4, 3.5, C('t'));       // head
  u.ellipse(12.5, 9.5, 2.2, 1.6, C('Y'));  // muzzle
  u.set(14, 9, C('k'));
  // Phase 1 draws the eye as a flat 2 x 1 wink; phase 0 draws it as an open 1 x 2 mark. The second
  // gleam pixel alternates colour with the phase.
  if (phase) {
    u.rect(10, 7, 2, 1, C('k'));  // wink
  } else {
    u.rect(10, 6, 1, 2, C('k'));
  }
  u.set(15, 3, C('w'));  // gleam
  u.set(16, 4, phase ? C('w') : C('Y'));
  u.outline(C('k'));
  return u;
}

Image heartUnit(bool big) {
  Image u(kUnitW, kUnitH);
  // The small heart scales every offset and radius by 0.85, but not the white highlight.
  const double s = big ? 1.0 : 0.85;
  const double cx = 9.5, cy = 8;
  u.ellipse(cx - 3.2 * s, cy - 2.2 * s, 3.6 * s, 3.4 * s, C('r'));
  u.ellipse(cx + 3.2 * s, cy - 2.2 * s, 3.6 * s, 3.4 * s, C('r'));
  for (int y = 0; y < 8; ++y) {
    // The point narrows row by row. At y = 0, half is 6.6, so the row starts at 3 and is 14 wide;
    // at y = 7 (full size), half is about 0.44, so the row starts at 9 and is 2 wide.
    const double half = 6.6 * s * (1.0 - y / 7.5);
    u.rect(static_cast<int>(std::lround(cx - half)), static_cast<int>(cy - 1 + y * s),
           static_cast<int>(std::lround(2 * half)) + 1, 1, C('r'));
  }
  u.ellipse(cx - 4 * s, cy - 3 * s, 1.2, 1.0, C('w'));
  u.set(static_cast<int>(cx + 4 * s), static_cast<int>(cy + 1), C('R'));
  u.outline(C('k'));
  return u;
}

Image springUnit() {
  Image u(kUnitW, kUnitH);
  u.rect(2, 13, 16, 3, C('D'));  // base
  u.rect(3, 13, 14, 1, C('A'));
  for (int i = 0; i < 4; ++i) {  // coil
    // The four coil strokes sit at y 11, 9, 7 and 5, each rising one pixel from left to right.
    const int y = 11 - 2 * i;
    u.line(5, y + 1, 15, y, 0.7, C('a'));
  }
  u.rect(4, 2, 12, 3, C('r'));  // pad
  u.rect(5, 2, 10, 1, C('p'));
  u.outline(C('k'));
  return u;
}

Image cursorUnit() {
  Image u(kUnitW, kUnitH);
  // The '.' cells are skipped because keyOverwrites is off, so the highlight and shading layers
  // below only overwrite the cells they name.
  u.art(2, 2,
        {
            "yyyy.....",
            "yyyyyy...",
            ".yyyyyyy.",
            "..yyyyyyyy",
            "..yyyyyyyyy",
            "..yyyyyyyy",
            ".yyyyyyy.",
            "yyyyyy...",
            "yyyy.....",
        });
  u.art(2, 2, {"YY", "YYYY", ".YYYY", "..YY"});
  u.art(4, 7, {"ooooooo", ".ooooo", "oooo", "oo"});
  u.outline(C('k'));
  return u;
}

}  // namespace

Image makeItems() {
  // The canvas starts in the key colour, and units are pasted with key skipped, so frames 23 to 28
  // stay transparent.
  Image out(14 * kUnitW, 2 * kUnitH);
  auto put = [&](int frame, const Image& u) {
    // Frames are numbered from 1, 14 to a row: frame 19 goes to column 4, row 1, which is pixel
    // (80, 16).
    out.paste(u, ((frame - 1) % 14) * kUnitW, ((frame - 1) / 14) * kUnitH);
  };
  put(1, logUnit(0));
  put(2, logUnit(1));
  put(3, butterflyUnit(true));
  put(4, butterflyUnit(false));
  // Frames 5 to 12 hold the fly's eight-frame cycle, and 13 to 16 the burst steps.
  for (int i = 0; i < 8; ++i) put(5 + i, flyUnit(i));
  for (int i = 0; i < 4; ++i) put(13 + i, burstUnit(i));
  put(17, lifeUnit(0));
  put(18, lifeUnit(1));
  put(19, heartUnit(true));
  put(20, heartUnit(false));
  put(21, springUnit());
  put(22, cursorUnit());
  return out;
}

}  // namespace vesk::gen

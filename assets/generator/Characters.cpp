// The characters: the hero Vesk (a small teal roo with a red scarf), the two
// walking enemies, the bee and the hopper. Each frame is built from filled
// shapes on its own unit and then given a dark outline, so every frame of a
// cycle shares the same proportions and the same outline weight. All face right.
#include <cmath>

#include "assets/generator/Assets.h"

namespace vesk::gen {

namespace {

// Lays units side by side into one strip.
Image strip(const std::vector<Image>& units) {
  int w = 0;
  for (const auto& u : units) w += u.width();
  Image out(w, units.empty() ? 0 : units[0].height());
  int x = 0;
  for (const auto& u : units) {
    out.paste(u, x, 0);
    x += u.width();
  }
  return out;
}

// ---------------------------------------------------------------- the hero

struct HeroPose {
  double bodyX = 0, bodyY = 0;  // shift of head and body
  double headX = 0, headY = 0;  // extra shift of the head
  double frontFootX = 14, frontFootY = 31;
  double backFootX = 9, backFootY = 31;
  double armX = 17, armY = 21;  // the front paw
  double earTilt = 0;           // ears lean back (+) or forward (-)
  enum Eye { Open, Closed, Crossed } eye = Open;
  bool mouthOpen = false;
  double tailX = 2.5, tailY = 29.5;     // tail tip
  double scarfLift = 0;                 // the scarf's end flies up when moving
  double footLength = 4.4;              // shorter when the feet point down
  double backArmX = -1, backArmY = -1;  // the far paw, when it shows
};

void drawHero(Image& u, const HeroPose& p) {
  const uint8_t body = C('t'), shade = C('T'), belly = C('Y'), ink = C('k');
  const double bx = p.bodyX, by = p.bodyY;
  // tail, back foot, legs
  u.line(8 + bx, 26 + by, p.tailX, p.tailY, 1.6, shade);
  u.ellipse(p.backFootX, p.backFootY, 3.4, 1.4, shade);
  u.line(10 + bx, 26 + by, p.backFootX + 1, p.backFootY - 1, 1.6, shade);
  u.ellipse(10.5 + bx, 25.5 + by, 4.0, 4.2, body);
  u.line(12 + bx, 27 + by, p.frontFootX - 1.5, p.frontFootY - 1, 1.6, body);
  u.ellipse(p.frontFootX, p.frontFootY, p.footLength, 1.5, shade);
  if (p.backArmX >= 0) u.line(10 + bx, 19 + by, p.backArmX, p.backArmY, 1.2, shade);
  // body with its back in shade, and the belly
  u.ellipse(11.5 + bx, 21.5 + by, 5.2, 6.2, shade);
  u.ellipse(12.3 + bx, 21.3 + by, 4.6, 5.9, body);
  u.ellipse(13.6 + bx, 22.5 + by, 2.6, 4.6, belly);
  // scarf
  u.rect(static_cast<int>(8 + bx), static_cast<int>(15.5 + by), 9, 2, C('r'));
  u.line(8 + bx, 16.5 + by, 4.5 + bx, 18.5 + by - p.scarfLift, 1.0, C('r'));
  u.set(static_cast<int>(4 + bx), static_cast<int>(19 + by - p.scarfLift), C('R'));
  // ears (behind the head)
  const double hx = 12.5 + bx + p.headX, hy = 10.5 + by + p.headY;
  for (int e = 0; e < 2; ++e) {
    const double baseX = hx - 3.0 + 3.2 * e, baseY = hy - 3.5;
    const double tipX = baseX - 2.5 * p.earTilt - (e ? 0.0 : 1.0),
                 tipY = baseY - 5.0 + std::abs(p.earTilt) * 1.2;
    u.line(baseX, baseY, tipX, tipY, 1.7, body);
    u.line(baseX, baseY - 0.5, tipX + 0.2, tipY + 1.2, 0.5, e ? C('p') : shade);
  }
  // head, muzzle, nose
  u.ellipse(hx, hy, 5.6, 5.0, shade);
  u.ellipse(hx + 0.7, hy - 0.2, 5.0, 4.7, body);
  u.ellipse(hx + 4.6, hy + 1.6, 3.0, 2.2, belly);
  u.set(static_cast<int>(hx + 7.4), static_cast<int>(hy + 0.6), ink);
  u.set(static_cast<int>(hx + 7.4), static_cast<int>(hy + 1.6), ink);
  u.set(static_cast<int>(hx + 2), static_cast<int>(hy + 2.5), C('p'));
  // eye
  const int ex = static_cast<int>(hx + 1.5), ey = static_cast<int>(hy - 3);
  switch (p.eye) {
    case HeroPose::Open:
      u.rect(ex + 1, ey, 2, 4, ink);
      u.set(ex + 1, ey + 1, C('w'));  // a glint
      break;
    case HeroPose::Closed:
      u.rect(ex, ey + 2, 3, 1, ink);
      u.set(ex - 1, ey + 1, ink);
      break;
    case HeroPose::Crossed:
      u.set(ex, ey + 1, ink);
      u.set(ex + 2, ey + 1, ink);
      u.set(ex + 1, ey + 2, ink);
      u.set(ex, ey + 3, ink);
      u.set(ex + 2, ey + 3, ink);
      break;
  }
  if (p.mouthOpen) {
    u.rect(static_cast<int>(hx + 5), static_cast<int>(hy + 3), 2, 1, ink);
  } else {
    u.set(static_cast<int>(hx + 5), static_cast<int>(hy + 3), ink);
    u.set(static_cast<int>(hx + 6), static_cast<int>(hy + 3), ink);
  }
  // front paw
  u.line(13 + bx, 19 + by, p.armX, p.armY, 1.3, body);
  u.ellipse(p.armX, p.armY, 1.5, 1.5, body);
  u.outline(ink);
}

Image heroFrame(const HeroPose& p) {
  Image u(24, 34);
  drawHero(u, p);
  return u;
}

}  // namespace

Image makeMainChar() {
  std::vector<Image> f;
  HeroPose stand;
  f.push_back(heroFrame(stand));  // 1 standing
  HeroPose idle = stand;
  idle.eye = HeroPose::Closed;
  idle.earTilt = 0.6;
  idle.armX = 18;
  idle.armY = 18;
  f.push_back(heroFrame(idle));  // 2 idle: blink, ear flick
  HeroPose step = stand;
  step.bodyY = -1;
  step.frontFootX = 17;
  step.frontFootY = 31;
  step.backFootX = 6.5;
  step.backFootY = 30;
  step.armX = 18.5;
  step.armY = 22;
  step.scarfLift = 2;
  f.push_back(heroFrame(step));  // 3 walk step
  HeroPose jump = stand;
  jump.bodyY = -1;
  jump.frontFootX = 12.5;
  jump.frontFootY = 31;
  jump.backFootX = 8;
  jump.backFootY = 30.5;
  jump.footLength = 2.6;
  jump.armX = 17.5;
  jump.armY = 11.5;
  jump.backArmX = 8;
  jump.backArmY = 11.5;
  jump.earTilt = 1.0;
  jump.tailX = 2;
  jump.tailY = 27;
  jump.scarfLift = 3;
  f.push_back(heroFrame(jump));  // 4 jump
  HeroPose fall = stand;
  fall.bodyY = -1;
  fall.frontFootX = 16;
  fall.frontFootY = 30;
  fall.backFootX = 10;
  fall.backFootY = 31;
  fall.armX = 20;
  fall.armY = 14;
  fall.backArmX = 5;
  fall.backArmY = 14;
  fall.earTilt = -0.5;
  fall.mouthOpen = true;
  fall.tailX = 3;
  fall.tailY = 31;
  f.push_back(heroFrame(fall));  // 5 fall
  HeroPose swim = stand;
  swim.bodyY = 1;
  swim.bodyX = 1;
  swim.frontFootX = 7;
  swim.frontFootY = 30;
  swim.backFootX = 4;
  swim.backFootY = 27;
  swim.armX = 21;
  swim.armY = 19;
  swim.earTilt = 1.2;
  swim.tailX = 2;
  swim.tailY = 24;
  f.push_back(heroFrame(swim));  // 6 swimming
  HeroPose dead = stand;
  dead.eye = HeroPose::Crossed;
  dead.mouthOpen = true;
  dead.armX = 19;
  dead.armY = 12;
  dead.backArmX = 5;
  dead.backArmY = 12;
  dead.earTilt = -1.0;
  dead.frontFootX = 16;
  dead.frontFootY = 31;
  dead.backFootX = 8;
  dead.backFootY = 31;
  f.push_back(heroFrame(dead));  // 7 dead
  HeroPose cheer = stand;
  cheer.armX = 16;
  cheer.armY = 11;
  cheer.mouthOpen = true;
  f.push_back(heroFrame(cheer));  // 8 (not shown by the game) cheering
  return strip(f);
}

// ------------------------------------------------------------- the enemies

namespace {

// Kind A: a red shelled beetle with yellow spots.
Image beetleFrame(int phase) {
  Image u(24, 18);
  const uint8_t ink = C('k');
  // legs: three pairs, alternating between two stances
  for (int i = 0; i < 3; ++i) {
    const double x = 7.0 + 5.0 * i;
    const double swing = ((i + phase) % 2) ? 1.5 : -1.5;
    u.line(x, 12, x + swing, 16, 0.9, C('D'));
  }
  u.ellipse(11, 9, 9, 5.8, C('r'));     // shell
  u.ellipse(9, 6.5, 5, 2.2, C('p'));    // shine
  u.rect(2, 11, 18, 2, C('R'));         // shell rim
  u.ellipse(7, 8.5, 1.6, 1.4, C('y'));  // spots
  u.ellipse(13, 6.5, 1.4, 1.3, C('y'));
  u.ellipse(15, 10, 1.3, 1.0, C('y'));
  u.ellipse(19.5, 10, 3.3, 3.2, C('D'));  // head
  u.rect(20, 8, 2, 3, C('w'));            // eye
  u.rect(21, 9, 1, 2, ink);
  u.line(21, 7, 23 - phase, 3, 0.5, ink);  // antenna
  u.outline(ink);
  return u;
}

// Kind B: a purple spiny ball on two big feet.
Image spinyFrame(int phase) {
  Image u(24, 18);
  const uint8_t ink = C('k');
  const double lift = phase ? 1.0 : 0.0;
  u.ellipse(8 + 2 * phase, 15.5 - lift, 3.5, 1.5, C('o'));         // back foot
  u.ellipse(15 - 2 * phase, 15.5 - (1 - lift), 3.5, 1.5, C('o'));  // front foot
  for (int i = 0; i < 6; ++i) {                                    // spikes
    const double a = 3.3 + 0.42 * i;
    u.line(11 + 6 * std::cos(a), 9 + 6 * std::sin(a), 11 + 9.5 * std::cos(a), 8.5 + 9 * std::sin(a),
           0.9, C('q'));
  }
  u.ellipse(11.5, 9.5, 7.5, 6, C('P'));
  u.ellipse(13.5, 11, 4.5, 3.5, C('q'));  // face
  u.rect(14, 7, 2, 3, C('w'));            // eyes
  u.rect(17, 7, 2, 3, C('w'));
  u.set(15, 8 + phase, ink);
  u.set(18, 8 + phase, ink);
  u.line(13.5, 6, 16, 6.8, 0.5, ink);  // cross brows
  u.line(19.5, 6, 17.5, 6.8, 0.5, ink);
  u.rect(15, 12, 3, 1, ink);  // mouth
  u.set(16, 13, C('w'));
  u.outline(ink);
  return u;
}

// The bee: wings up, level, down (played 1, 2, 3, 2).
Image beeFrame(int phase) {
  Image u(20, 20);
  const uint8_t ink = C('k');
  const double wingY[] = {4.5, 7.5, 10.0};
  const double wingRy[] = {3.8, 2.2, 2.6};
  u.line(3.5, 13, 1.5, 13.5, 0.6, ink);    // sting
  u.ellipse(9.5, 12.5, 6.5, 4.6, C('y'));  // body and its stripes
  for (int sx : {6, 10})
    for (int y = 7; y < 19; ++y)
      for (int x = sx; x < sx + 2; ++x)
        if (u.at(x, y) == C('y')) u.set(x, y, C('K'));
  u.ellipse(15.5, 11, 3.4, 3.4, C('K'));  // head
  u.rect(16, 9, 2, 2, C('w'));
  u.set(17, 10, ink);
  u.line(16, 8, 18, 4.5, 0.5, ink);  // antenna
  u.outline(ink);
  // wings drawn last, over the outline, pale and outlined themselves
  Image w(20, 20);
  w.ellipse(8.5, wingY[phase], 3.2, wingRy[phase], C('c'));
  w.ellipse(8, wingY[phase] - 0.5, 1.6, wingRy[phase] * 0.5, C('w'));
  w.outline(C('U'));
  u.paste(w, 0, 0);
  return u;
}

// The hopper: a green frog, crouched (1) or stretched out rising (2).
Image hopperFrame(bool rising) {
  Image u(20, 24);
  const uint8_t ink = C('k'), g = C('e'), dg = C('E'), cream = C('Y');
  if (!rising) {
    u.ellipse(5, 20.5, 3.5, 2.0, dg);     // folded back leg
    u.ellipse(10, 18, 7, 5, g);           // body
    u.ellipse(12, 19.5, 4, 2.8, cream);   // throat
    u.ellipse(15.5, 21.5, 2.5, 1.2, dg);  // front foot
    u.ellipse(7.5, 12.5, 2.6, 2.6, g);    // eyes
    u.ellipse(13, 12.5, 2.6, 2.6, g);
    u.rect(7, 11, 2, 2, C('w'));
    u.set(8, 12, ink);
    u.rect(13, 11, 2, 2, C('w'));
    u.set(14, 12, ink);
    u.rect(12, 16, 4, 1, ink);  // smile
  } else {
    u.line(7, 16, 4, 22, 1.3, dg);  // legs stretched down
    u.line(12, 16, 13, 22, 1.3, dg);
    u.ellipse(3.5, 22.2, 2.5, 1.0, dg);
    u.ellipse(14, 22.2, 2.5, 1.0, dg);
    u.ellipse(10, 11, 5.5, 6.5, g);  // body, stretched
    u.ellipse(11.5, 13, 3, 4, cream);
    u.line(14, 9, 18, 4, 1.0, g);  // arms up
    u.line(6, 9, 3, 5, 1.0, g);
    u.ellipse(8, 4.5, 2.4, 2.4, g);
    u.ellipse(12.5, 4.5, 2.4, 2.4, g);
    u.rect(8, 3, 2, 2, C('w'));
    u.set(9, 4, ink);
    u.rect(12, 3, 2, 2, C('w'));
    u.set(13, 4, ink);
    u.rect(11, 8, 3, 2, ink);  // open mouth
  }
  u.outline(ink);
  return u;
}

}  // namespace

Image makeEnemies() {
  return strip({beetleFrame(0), beetleFrame(1), spinyFrame(0), spinyFrame(1)});
}
Image makeBees() { return strip({beeFrame(0), beeFrame(1), beeFrame(2)}); }
Image makeHoppers() { return strip({hopperFrame(false), hopperFrame(true)}); }

}  // namespace vesk::gen

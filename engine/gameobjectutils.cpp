#include "engine/gameobjectutils.h"

#include <limits>

#include "engine/fixed.h"

namespace vesk {
namespace {

constexpr int32_t kInFrontWord = std::numeric_limits<int32_t>::max();

bool bit(int32_t word, int32_t mask) { return (word & mask) != 0; }

// -n without overflow: -INT32_MIN saturates.
int32_t negate(int32_t n) {
  return n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -n;
}

}  // namespace

int32_t packbools(const std::array<bool, 8>& bools) {
  int32_t word = 0;
  for (size_t i = 0; i < bools.size(); ++i) {
    if (bools[i]) {
      word |= 1 << i;
    }
  }
  return word;
}

int32_t spriteanimation(int32_t currentsprite, const std::vector<int32_t>& spriteids) {
  if (spriteids.empty()) {
    return 0;
  }
  if (currentsprite >= 1) {
    const auto k = static_cast<size_t>(currentsprite);
    return k <= spriteids.size() ? spriteids[k - 1] : 0;
  }
  return negate(currentsprite);
}

int32_t spriteword(int32_t currentsprite, const std::vector<int32_t>& spriteids) {
  const uint32_t high = static_cast<uint32_t>(currentsprite) << 16;
  const uint32_t low = static_cast<uint32_t>(spriteanimation(currentsprite, spriteids)) & 0xffffu;
  return static_cast<int32_t>(high | low);
}

int32_t layerword(const LayerPosition& layer) {
  if (const AtLayer* at = std::get_if<AtLayer>(&layer)) {
    return at->n;
  }
  return kInFrontWord;
}

LayerPosition wordlayer(int32_t word) {
  if (word == kInFrontWord) {
    return InFront{};
  }
  return AtLayer{word};
}

int32_t fvword(const FV& fv) {
  if (const Factor* f = std::get_if<Factor>(&fv)) {
    return negate(rfx(f->r));
  }
  return rfx(std::get<Value>(fv).r);
}

FV wordfv(int32_t word) {
  if (word < 0) {
    return Factor{-fxr(word)};
  }
  return Value{fxr(word)};
}

int32_t displayword(const DisplayOptions& d) {
  int32_t rotation = 0;
  switch (d.rotation) {
    case Rotation::NoRotation: rotation = 0; break;
    case Rotation::Rotate90: rotation = 0x10; break;
    case Rotation::Rotate180: rotation = 0x20; break;
    case Rotation::Rotate270: rotation = 0x40; break;
  }
  return packbools({d.blink, d.stretch, d.mirrorx, d.mirrory, false, false, false, false}) |
         rotation;
}

DisplayOptions worddisplay(int32_t word) {
  Rotation r = Rotation::NoRotation;
  if (bit(word, 0x10)) {
    r = Rotation::Rotate90;
  } else if (bit(word, 0x20)) {
    r = Rotation::Rotate180;
  } else if (bit(word, 0x40)) {
    r = Rotation::Rotate270;
  }
  return DisplayOptions{bit(word, 0x1), bit(word, 0x2), bit(word, 0x4), bit(word, 0x8), r};
}

int32_t optionword(const ObjectOptions& o) {
  const int32_t low = packbools(
      {false, false, o.leavemap, false, false, o.getkeys, o.keyrepeat, o.screenfixed});
  const int32_t high = packbools({o.xdirection == XDirection::DirLeft,
                                  o.ydirection == YDirection::DirUp, o.mirrorleft, o.mirrorup,
                                  o.holdwhilenegative, o.keepmapcode, false, false});
  return (high << 8) | low;
}

ObjectOptions wordoptions(int32_t word) {
  return ObjectOptions{bit(word, 0x4),
                       bit(word, 0x20),
                       bit(word, 0x40),
                       bit(word, 0x80),
                       bit(word, 0x100) ? XDirection::DirLeft : XDirection::DirRight,
                       bit(word, 0x200) ? YDirection::DirUp : YDirection::DirDown,
                       bit(word, 0x400),
                       bit(word, 0x800),
                       bit(word, 0x1000),
                       bit(word, 0x2000)};
}

DirectionSet makedirectionset(int32_t sides) {
  return DirectionSet{bit(sides, SideTop), bit(sides, SideLeft), bit(sides, SideBottom),
                      bit(sides, SideRight)};
}

ObjectRecWords toObjectRecWords(int32_t code, const std::vector<int32_t>& spriteids,
                                const GameObjectRec& r) {
  return ObjectRecWords{code,
                        r.subcode,
                        r.active ? 1 : 0,
                        r.pos.x,
                        r.pos.y,
                        r.size.w,
                        r.size.h,
                        r.offset.x,
                        r.offset.y,
                        spriteword(r.currentsprite, spriteids),
                        displayword(r.displayoptions),
                        r.ownbounds,
                        r.bouncebounds,
                        r.collidebounds,
                        r.forgetdistance.x,
                        r.forgetdistance.y,
                        r.timer,
                        layerword(r.layer),
                        rfx(r.acceleration.rx),
                        rfx(r.acceleration.ry),
                        rfx(r.speed.rx),
                        rfx(r.speed.ry),
                        fvword(r.bounce.fvx),
                        fvword(r.bounce.fvy),
                        rfx(r.maxspeed.rx),
                        rfx(r.maxspeed.ry),
                        fvword(r.slowdown.fvx),
                        fvword(r.slowdown.fvy),
                        r.skipmove,
                        optionword(r.options)};
}

GameObjectRec fromObjectRecWords(const ObjectRecWords& w) {
  GameObjectRec r;
  r.subcode = w[1];
  r.active = w[2] != 0;
  r.pos = {w[3], w[4]};
  r.size = {w[5], w[6]};
  r.offset = {w[7], w[8]};
  r.currentsprite = w[9] >> 16;
  r.displayoptions = worddisplay(w[10]);
  r.ownbounds = w[11];
  r.bouncebounds = w[12];
  r.collidebounds = w[13];
  r.forgetdistance = {w[14], w[15]};
  r.timer = w[16];
  r.layer = wordlayer(w[17]);
  r.acceleration = {fxr(w[18]), fxr(w[19])};
  r.speed = {fxr(w[20]), fxr(w[21])};
  r.bounce = {wordfv(w[22]), wordfv(w[23])};
  r.maxspeed = {fxr(w[24]), fxr(w[25])};
  r.slowdown = {wordfv(w[26]), wordfv(w[27])};
  r.skipmove = w[28];
  r.options = wordoptions(w[29]);
  return r;
}

WinResult setobjectrec(WinApi& win, int32_t id, int32_t code, const std::vector<int32_t>& spriteids,
                       const GameObjectRec& rec, int32_t toolbox) {
  return win.WinSetObjectRec(id, toObjectRecWords(code, spriteids, rec), toolbox);
}

ObjectRecRead getobjectrec(WinApi& win, int32_t id, int32_t toolbox) {
  WinObjectRecResult got = win.WinGetObjectRec(id, toolbox);
  if (got.result != ResultOk) {
    got.words.fill(0);
  }
  return ObjectRecRead{got.result, fromObjectRecWords(got.words), got.toolbox};
}

}  // namespace vesk

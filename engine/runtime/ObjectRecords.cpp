// Object requests, record access, level options and the integer packer.
#include <cstdio>

#include "engine/runtime/Runtime.h"

namespace vesk {

CountedString Runtime::WinPackInt(int32_t n) {
  const auto u = static_cast<uint32_t>(n);
  state_.packbuffer = CountedString{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                                    static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  return state_.packbuffer;
}

void Runtime::WinInitGameObject(int32_t code, int32_t subcode, int32_t x, int32_t y) {
  ObjectEntry entry;
  entry.objectid = NewObjectId();
  entry.origincol = -1;
  entry.originrow = -1;
  entry.objtype = code;
  entry.subcode = subcode;
  entry.posx = x;
  entry.posy = y;
  entry.active = 0;
  state_.objectlist.push_back(entry);
}

WinResult Runtime::WinSetObjectRec(int32_t id, const ObjectRecWords& w, int32_t toolbox) {
  ObjectEntry* e = FindObject(id);
  if (e == nullptr) return {ResultNotFound, toolbox};
  e->objtype = w[rw::ObjType];
  e->subcode = w[rw::SubCode];
  e->active = w[rw::Active];
  e->posx = w[rw::PosX];
  e->posy = w[rw::PosY];
  e->width = w[rw::Width];
  e->height = w[rw::Height];
  e->offsetx = w[rw::OffsetX];
  e->offsety = w[rw::OffsetY];
  const int32_t sprite = w[rw::Sprite];
  if (sprite != e->lastanimation) {
    e->animpos = 0;
    e->animframesleft = 0;
    e->lastanimation = sprite;
  }
  e->spriteslot = sprite >> 16;
  e->animationid = sprite & 0xffff;
  e->displayoptions = w[rw::Display];
  e->ownbounds = w[rw::OwnBounds];
  e->bouncebounds = w[rw::BounceBounds];
  e->collidebounds = w[rw::CollideBounds];
  e->forgetx = w[rw::ForgetX];
  e->forgety = w[rw::ForgetY];
  e->timer = w[rw::Timer];
  e->layer = w[rw::Layer];
  e->accelx = w[rw::AccelX];
  e->accely = w[rw::AccelY];
  e->speedx = w[rw::SpeedX];
  e->speedy = w[rw::SpeedY];
  e->bouncex = w[rw::BounceX];
  e->bouncey = w[rw::BounceY];
  e->maxspeedx = w[rw::MaxSpeedX];
  e->maxspeedy = w[rw::MaxSpeedY];
  e->slowdownx = w[rw::SlowdownX];
  e->slowdowny = w[rw::SlowdownY];
  e->skipmove = w[rw::SkipMove];
  e->options = w[rw::Options];
  return {ResultOk, toolbox};
}

WinObjectRecResult Runtime::WinGetObjectRec(int32_t id, int32_t toolbox) {
  WinObjectRecResult r;
  r.toolbox = toolbox;
  const ObjectEntry* e = FindObject(id);
  if (e == nullptr) {
    r.result = ResultNotFound;
    return r;
  }
  ObjectRecWords& w = r.words;
  w[rw::ObjType] = e->objtype;
  w[rw::SubCode] = e->subcode;
  w[rw::Active] = e->active;
  w[rw::PosX] = e->posx;
  w[rw::PosY] = e->posy;
  w[rw::Width] = e->width;
  w[rw::Height] = e->height;
  w[rw::OffsetX] = e->offsetx;
  w[rw::OffsetY] = e->offsety;
  w[rw::Sprite] = shl32(e->spriteslot, 16) | (e->animationid & 0xffff);
  w[rw::Display] = e->displayoptions;
  w[rw::OwnBounds] = e->ownbounds;
  w[rw::BounceBounds] = e->bouncebounds;
  w[rw::CollideBounds] = e->collidebounds;
  w[rw::ForgetX] = e->forgetx;
  w[rw::ForgetY] = e->forgety;
  w[rw::Timer] = e->timer;
  w[rw::Layer] = e->layer;
  w[rw::AccelX] = e->accelx;
  w[rw::AccelY] = e->accely;
  w[rw::SpeedX] = e->speedx;
  w[rw::SpeedY] = e->speedy;
  w[rw::BounceX] = e->bouncex;
  w[rw::BounceY] = e->bouncey;
  w[rw::MaxSpeedX] = e->maxspeedx;
  w[rw::MaxSpeedY] = e->maxspeedy;
  w[rw::SlowdownX] = e->slowdownx;
  w[rw::SlowdownY] = e->slowdowny;
  w[rw::SkipMove] = e->skipmove;
  w[rw::Options] = e->options;
  r.result = ResultOk;
  return r;
}

WinResult Runtime::WinSetLevelOptions(int32_t red, int32_t green, int32_t blue, int32_t escquit,
                                      int32_t keyscroll, int32_t fadein, int32_t fadeout,
                                      int32_t toolbox) {
  state_.escquit = escquit;
  state_.keyscroll = keyscroll;
  state_.fillenabled = 0;
  // The product is taken in 32 bits, as the level's colour words are.
  const int32_t product = wrap32(static_cast<int64_t>(wrap32(static_cast<int64_t>(red) * green)) *
                                 blue);
  if (product >= 0) {
    state_.fillenabled = 1;
    state_.fillcolour = (red & 0xff) | ((green & 0xff) << 8) | ((blue & 0xff) << 16);
  }
  state_.fadein = fadein;
  state_.fadeout = fadeout;
  return {ResultOk, toolbox};
}

}  // namespace vesk

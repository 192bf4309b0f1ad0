// One frame of every live object: timed events, own animations, forgetting,
// movement, pairs, map bounds, timers, focus, initialisation of requested
// objects and removal, in this order.
#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace vesk {

void Runtime::StepObjects() {
  RuntimeState& s = state_;
  FireTimedEvents();

  int32_t counted = 0;
  for (ObjectEntry& o : s.objectlist) {
    if (o.active != 0) FirstPassTurn(o, counted);
  }

  if (counted >= 2) CollideObjects();

  for (ObjectEntry& o : s.objectlist) {
    if (o.active != 0 && ((o.bouncebounds | o.collidebounds) & (MapBoundsBit | MapCodesBit)) != 0) {
      MapPart(o);
    }
    if (o.active != 0) {
      const int32_t before = o.timer;
      o.timer = satAdd(o.timer, 1);
      if (before == -1)
        RaiseObjectEvent(o, {EvObjectFrameTimer, o.objtype, o.objectid, 0, 0, 0, 0});
      if (s.focusobject == o.objectid) FollowFocus(o);
    }
    if ((o.options & OptScreenFixed) != 0) {
      o.posx = satSub(o.posx, s.viewx);
      o.posy = satSub(o.posy, s.viewy);
    }
  }

  InitRequestedObjects();
  RemoveObjects(Removal::Inactive);
  FollowView();
}

void Runtime::FirstPassTurn(ObjectEntry& o, int32_t& counted) {
  RuntimeState& s = state_;
  const bool screenfixed = (o.options & OptScreenFixed) != 0;
  if (screenfixed) {
    o.posx = satAdd(o.posx, s.viewx);
    o.posy = satAdd(o.posy, s.viewy);
  }
  PlayOwnAnimation(o);
  if (o.active != 0 && OutsideActivationArea(o)) o.active = 0;
  const bool held = o.timer < 0 && (o.options & OptHoldWhileNegative) != 0;
  if (!held) {
    if (o.active == 0) return;
    if (!screenfixed) MoveObject(o);
  }
  if (o.active != 0) ++counted;
}

// An object's own (non-looping) animation advances by one frame; at its end
// the object gets EvObjectAnimation, and the record the game writes back
// restarts it, since `lastanimation` no longer matches any sprite word.
void Runtime::PlayOwnAnimation(ObjectEntry& o) {
  const AnimationEntry* a = FindAnimation(o.animationid);
  if (a == nullptr || a->loop != 0) return;
  if (o.animframesleft == 0) o.animframesleft = PairDuration(a->pairs, 0);
  o.animframesleft = satSub(o.animframesleft, 1);
  if (o.animframesleft <= 0) {
    o.animpos = satAdd(o.animpos, 1);
    if (o.animpos >= static_cast<int64_t>(a->pairs.size())) o.animpos = -1;
    if (o.animpos >= 0) o.animframesleft = PairDuration(a->pairs, o.animpos);
  }
  if (o.animpos == -1) {
    o.lastanimation = -1;
    RaiseObjectEvent(o, {EvObjectAnimation, o.objtype, o.objectid, 0, 0, 0, 0});
  }
}

bool Runtime::OutsideActivationArea(const ObjectEntry& o) const {
  const RuntimeState& s = state_;
  const int64_t reachx = (static_cast<int64_t>(o.forgetx) + s.marginx) * s.bw();
  const int64_t reachy = (static_cast<int64_t>(o.forgety) + s.marginy) * s.bh();
  const int64_t x = o.posx, y = o.posy;
  return x + o.width < s.viewx - reachx || y + o.height < s.viewy - reachy ||
         x > static_cast<int64_t>(s.viewx) + s.gamewidth + reachx ||
         y > static_cast<int64_t>(s.viewy) + s.gameheight + reachy;
}

namespace {

// Speed after the slow-down and the limit of one axis, in 1/256 pixel.
int32_t SlowAndLimit(int32_t speed, int32_t slowdown, int32_t maxspeed) {
  if (slowdown > 0) {
    if (speed > 0) speed = std::max(satSub(speed, slowdown), 0);
    if (speed < 0) speed = std::min(satAdd(speed, slowdown), 0);
  }
  if (slowdown < 0) {
    speed = sat32((static_cast<int64_t>(slowdown) + 256) * speed / 256);
  }
  speed = std::min(speed, maxspeed);
  speed = sat32(std::max<int64_t>(speed, -static_cast<int64_t>(maxspeed)));
  return speed;
}

// Whole pixels of a fixed-point position, halves rounding up.
int32_t PixelOf(int32_t fix) { return sat32((static_cast<int64_t>(fix) + 128) >> 8); }

}  // namespace

void Runtime::MoveObject(ObjectEntry& o) {
  o.oldx = o.posx;
  o.oldy = o.posy;
  o.oldfixx = o.fixx;
  o.oldfixy = o.fixy;
  o.speedx = SlowAndLimit(satAdd(o.speedx, o.accelx), o.slowdownx, o.maxspeedx);
  o.speedy = SlowAndLimit(satAdd(o.speedy, o.accely), o.slowdowny, o.maxspeedy);
  o.fixx = satAdd(o.fixx, o.speedx);
  o.fixy = satAdd(o.fixy, o.speedy);
  o.posx = PixelOf(o.fixx);
  o.posy = PixelOf(o.fixy);
  if (o.skipmove > 0) {
    --o.skipmove;
  } else if (o.skipmove == 0) {
    RaiseObjectEvent(o, {EvObjectMove, o.objtype, o.objectid, 0, 0, 0, 0});
  }
}

// Objects requested since the last step get their init event; objects that
// these events request are reached by the same walk.
void Runtime::InitRequestedObjects() {
  for (ObjectEntry& o : state_.objectlist) {
    if (o.active != 0 || o.origin != ObjectOrigin::Requested) continue;
    o.origin = ObjectOrigin::Initialised;
    RaiseObjectEvent(
        o, {EvObjectInit, o.objtype, o.subcode, o.objectid, o.posx, o.posy, state_.framecounter});
    if (o.active != 0) SyncObjectPosition(o);
  }
}

}  // namespace vesk

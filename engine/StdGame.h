// The engine's operations for games (create an object, follow it with the
// view, play a sound sample, send a user event), the defaults from which a
// game builds its object types, and the operations of the level set-up that
// turn sprites and sound samples into runtime resources.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <variant>

#include "engine/EngineOS.h"
#include "engine/EngineReport.h"
#include "engine/GameFunctions.h"
#include "engine/StdGameDef.h"
#include "engine/gamehandle.h"
#include "engine/gst.h"
#include "engine/osgame.h"

namespace vesk {

// ---------------------------------------------------------------- defaults

// No speed limit: 2147483647 in fixed point.
inline constexpr double NoMaxSpeed = 2147483647.0 / 256.0;

template <class X>
std::pair<GameObjectRec, X> defaultObjectRec(int32_t subcode, Point2 pos, Size size, int32_t time,
                                             X x) {
  GameObjectRec r;
  r.active = true;
  r.subcode = subcode;
  r.size = size;
  r.pos = pos;
  r.offset = {0, 0};
  r.currentsprite = 1;
  r.displayoptions = DisplayOptions{};
  r.ownbounds = 0;
  r.bouncebounds = 0;
  r.collidebounds = 0;
  r.forgetdistance = {1, 1};
  r.timer = time;
  r.layer = InFront{};
  r.acceleration = {0.0, 0.0};
  r.speed = {0.0, 0.0};
  r.bounce = {Value{0.0}, Value{0.0}};
  r.maxspeed = {NoMaxSpeed, NoMaxSpeed};
  r.slowdown = {Value{0.0}, Value{0.0}};
  r.skipmove = -1;
  r.options = ObjectOptions{};
  return {std::move(r), std::move(x)};
}

template <class GS, class S>
GameObjectState<GS, S> defaultInitObject(Size size, S s, int32_t subcode, Point2 pos, int32_t time,
                                         GSt<GS> g) {
  auto [rec, g2] = defaultObjectRec(subcode, pos, size, time, std::move(g));
  return GameObjectState<GS, S>{std::move(s), std::move(rec), std::move(g2)};
}

// The object type whose event functions change nothing.
template <class GS, class S>
GameObject<GS, S> defaultGameObject(int32_t code, Size size, S s) {
  using State = GameObjectState<GS, S>;
  GameObject<GS, S> o;
  o.objtype = code;
  o.initobject = [size, s](int32_t subcode, Point2 pos, int32_t time, GSt<GS> g) {
    return defaultInitObject(size, s, subcode, pos, time, std::move(g));
  };
  o.done = [](State st) { return std::move(st.gamestate); };
  o.move = [](State st) { return st; };
  o.animation = [](State st) { return st; };
  o.touchbound = [](DirectionSet, int32_t, State st) { return st; };
  o.collide = [](DirectionSet, int32_t, GameObjectRec, State st) { return st; };
  o.frametimer = [](State st) { return st; };
  o.keydown = [](int32_t, State st) { return st; };
  o.keyup = [](int32_t, State st) { return st; };
  o.userevent = [](int32_t, int32_t, int32_t, State st) { return st; };
  return o;
}

// ---------------------------------------------------------------- operations for games

inline constexpr ObjectFocus zeroObjectFocus{};

// Request 1904; the new object's id is not known here: always answers 0.
template <class GS>
std::pair<int32_t, GSt<GS>> createNewGameObject(int32_t code, int32_t subcode, Point2 pos,
                                                GSt<GS> g) {
  const EngineOS& os = engineOS(g);
  return accToolboxGSt(
      [&](int32_t tb) { return InitGameObject(os, code, subcode, pos.x, pos.y, tb); },
      std::move(g));
}

// The object whose event is running becomes the one the view follows;
// answers `ResultOk`, or `ResultNotFound` outside an object's event.
template <class GS>
std::pair<int32_t, GSt<GS>> createObjectFocus(const ObjectFocus& f, GSt<GS> g) {
  const EngineOS& os = engineOS(g);
  return accToolboxGSt(
      [&](int32_t tb) {
        return SetObjectFocus(os, f.borderleft, f.bordertop, f.borderright, f.borderbottom,
                              f.scrollspeedx, f.scrollspeedy, tb);
      },
      std::move(g));
}

// Request 1903 with the volume (0 to 10000) as hundredths of a decibel
// below full; always answers 0.
template <class GS>
std::pair<int32_t, GSt<GS>> playSoundSample(int32_t id, int32_t volume, int32_t pan,
                                            int32_t frequency, int32_t delay, GSt<GS> g) {
  const EngineOS& os = engineOS(g);
  const int32_t attenuation = static_cast<int32_t>(
      std::max<int64_t>(int64_t{volume} - 10000, std::numeric_limits<int32_t>::min()));
  return accToolboxGSt(
      [&](int32_t tb) { return OSPlaySoundSample(os, id, attenuation, pan, frequency, delay, tb); },
      std::move(g));
}

// `Self` 0, `AllObjects` -1, `BoundType` n as n.
inline int32_t targetword(const EventTarget& t) {
  if (const BoundType* b = std::get_if<BoundType>(&t)) {
    return b->n;
  }
  return std::holds_alternative<AllObjects>(t) ? -1 : 0;
}

// Request 1905; always answers 0.
template <class GS>
std::pair<int32_t, GSt<GS>> createUserGameEvent(int32_t event, int32_t p1, int32_t p2,
                                                const EventTarget& target, int32_t subcode,
                                                int32_t delay, GSt<GS> g) {
  const EngineOS& os = engineOS(g);
  return accToolboxGSt(
      [&](int32_t tb) {
        return CreateUserEvent(os, event, p1, p2, targetword(target), subcode, delay, tb);
      },
      std::move(g));
}

// ---------------------------------------------------------------- level set-up

inline WinResult initsoundsample(const EngineOS& os, const SoundSample& s, int32_t tb) {
  return OSInitSoundSample(os, s, tb);
}

inline WinResult MaybeSetTransparentColor(const EngineOS& os, int32_t id,
                                          const std::optional<Point2>& p, int32_t tb) {
  if (!p) {
    return WinResult{0, tb};
  }
  return SetTransparentColor(os, id, p->x, p->y, tb);
}

// Loads the bitmap of one `GameBitmap` (the runtime shares one of the same name).
inline WinResult initBitmapOf(const EngineOS& os, const GameBitmap& b, int32_t tb) {
  return InitGameBitmap(os, 0, b.bitmapname, mulSize(b.unitsize.w, b.dimx),
                        mulSize(b.unitsize.h, b.dimy), b.unitsize.w, b.unitsize.h, tb);
}

// Registers one sprite's animation; answers minus its id, ready to be kept
// in `currentsprite`. A failed registration is reported on stderr: its error
// code, negated, would read as a sprite number.
inline WinResult createAnimationTb(const EngineOS& os, const Sprite& sprite, int32_t tb) {
  const WinResult bitmap = initBitmapOf(os, sprite.bitmap, tb);
  tb = MaybeSetTransparentColor(os, bitmap.result, sprite.bitmap.transparent, bitmap.toolbox)
           .toolbox;
  const WinResult anim = InitSpriteAnimation(os, bitmap.result, sprite.sequence, sprite.loop, tb);
  if (anim.result < 0) {
    engineWarning("sprite animation of '" + sprite.bitmap.bitmapname +
                  "' could not be registered (result " + std::to_string(anim.result) + ")");
  }
  return WinResult{
      -static_cast<int32_t>(std::max(anim.result, -std::numeric_limits<int32_t>::max())),
      anim.toolbox};
}

template <class GS>
std::pair<int32_t, GSt<GS>> createAnimation(const Sprite& sprite, GSt<GS> g) {
  const EngineOS& os = engineOS(g);
  return accToolboxGSt([&](int32_t tb) { return createAnimationTb(os, sprite, tb); }, std::move(g));
}

// The handle's `spriteids` become its sprites' animation ids, in order.
template <class GS>
std::pair<GameObjectHandle<GS>, GSt<GS>> convertobjsprites(GameObjectHandle<GS> h, GSt<GS> g) {
  auto [numbers, g2] =
      mapSt([](const Sprite& s, GSt<GS> st) { return createAnimation(s, std::move(st)); },
            h.sprites, std::move(g));
  h.spriteids.clear();
  for (int32_t n : numbers) {
    h.spriteids.push_back(
        n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -n);
  }
  return {std::move(h), std::move(g2)};
}

}  // namespace vesk

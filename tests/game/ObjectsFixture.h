// What the object types' tests share beyond GameFixture.h:
//
// * the sides of a touch, named by where the other object came from;
// * calling an object type's collide function on one thread;
// * speeds as the runtime holds them (1/256 pixel);
// * the exact text of a run-time error, for death tests;
// * `ProbeObject`: a stand-in for the main character (code 240, its box and
//   bounds, gravity) that the arrow keys push about, for scenarios that only
//   look at what the other objects do when it meets them.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/ObjectKit.h"
#include "game/objects/Objects.h"
#include "tests/game/GameFixture.h"

namespace vesk::game::test {

// `DirectionSet` names the sides of the other object that were touched; the
// names below say where the other came from.
inline constexpr DirectionSet FromAbove{false, false, true, false};  // down onto it
inline constexpr DirectionSet FromBelow{true, false, false, false};  // up into it
inline constexpr DirectionSet FromLeft{false, false, false, true};   // from the left
inline constexpr DirectionSet FromRight{false, true, false, false};  // from the right
inline constexpr DirectionSet Overlapping{};                         // boxes already overlapped
inline constexpr DirectionSet AboveAndBelow{true, false, true, false};

// A real number as the runtime receives it.
inline int32_t fx(double r) { return rfx(r); }

// The type's collide event: `othercode` touched it from the sides `d`.
inline AnyState collide(const VeskObject& type, AnyState st, DirectionSet d, int32_t othercode,
                        GameObjectRec other = {}) {
  return type.collide(d, othercode, std::move(other), std::move(st));
}

// A regular expression that matches exactly `text` (for death tests).
inline std::string exactly(const std::string& text) {
  std::string out = "^";
  for (char c : text) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) out += '\\';
    out += c;
  }
  return out + "\n?$";
}

inline std::string uncoveredCaseText(int32_t line) {
  return "Run time error, rule '<case expression> [line: " + std::to_string(line) +
         "]' in module 'Vesk' does not match";
}

// The probe's pushes, pixels per frame, while an arrow key is held.
inline constexpr double ProbePush = 4.0;

// A stand-in for the main character: code 240, box 20 x 32 placed as the
// main character places itself (10 pixels right of its cell's left edge, its
// bottom on the cell's bottom), the main character's own bounds, bounce
// bounds and collide bounds, and its gravity (subcode 0) or none (subcode 1).
// While an arrow key is held it moves that way at `ProbePush`; space makes
// a flash where it stands; the view follows it quickly. Its own collide
// events change nothing.
inline const VeskObject& ProbeObject() {
  static const VeskObject o = [] {
    using P = ObjState<Void>;
    TypedObject<Void> probe = newObjectType(MainCharCode, {20, 32}, Void{});
    probe.initobject = [](int32_t subcode, Point2 pos, int32_t time, G g) {
      P st = newObjectState(Size{20, 32}, Void{}, subcode, {pos.x + 10, pos.y - 16}, time,
                            std::move(g));
      GameObjectRec& r = st.objrec;
      r.ownbounds = MainCharBound;
      r.bouncebounds = MapBoundsBit;
      r.collidebounds = WaterBound | EnemyBound | EndingBound | ItemBound | LogBound | HazardBound;
      r.forgetdistance = {10000, 10000};
      r.acceleration = {0.0, subcode == 1 ? 0.0 : 1.0 / 8.0};
      r.maxspeed = {ProbePush, 6.0};
      r.options.getkeys = true;
      st.gamestate = followWithView({132, 50, 132, 52, 8, 8}, std::move(st.gamestate));
      return st;
    };
    probe.keydown = [](int32_t key, P st) {
      RealXY& v = st.objrec.speed;
      if (key == KeyLeft) v.rx = -ProbePush;
      if (key == KeyRight) v.rx = ProbePush;
      if (key == KeyUp) v.ry = -ProbePush;
      if (key == KeyDown) v.ry = ProbePush;
      if (key == KeySpace)
        st.gamestate = createObject(FlashCode, 0, st.objrec.pos, std::move(st.gamestate));
      return st;
    };
    probe.keyup = [](int32_t key, P st) {
      if (key == KeyLeft || key == KeyRight) st.objrec.speed.rx = 0.0;
      if ((key == KeyUp || key == KeyDown) && st.objrec.subcode == 1) st.objrec.speed.ry = 0.0;
      return st;
    };
    return eraseGameObject(std::move(probe));
  }();
  return o;
}

// The probe as a ghost: no gravity, passing through the map and everything
// (it bounces off nothing and may leave the map), so that the arrow keys can
// push the view anywhere in a level. It still meets what the main character
// meets.
inline const VeskObject& GhostProbeObject() {
  static const VeskObject o = [] {
    VeskObject ghost = ProbeObject();
    ghost.initobject = [init = ghost.initobject](int32_t subcode, Point2 pos, int32_t time, G g) {
      AnyState st = init(subcode, pos, time, std::move(g));
      st.objrec.subcode = 1;  // its keys stop it on release, up and down too
      st.objrec.acceleration = {};
      st.objrec.bouncebounds = 0;
      st.objrec.options.leavemap = true;
      return st;
    };
    return ghost;
  }();
  return o;
}

// A fixture level with the probe in the main character's place.
inline Level<GameState> ProbeLevel(const std::vector<std::string>& rows,
                                   const std::map<char, int32_t>& legend = {},
                                   Point2 view = {0, 0}) {
  Level<GameState> level = FixtureLevel(rows, legend, view);
  for (VeskObject& type : level.objects)
    if (type.objtype == MainCharCode) type = ProbeObject();
  return level;
}

// The level's type of `code` counts the collide events it gets (in
// `touches`, which must outlive the level's play) and then reacts as ever.
inline void countTouches(Level<GameState>& level, int32_t code, int32_t& touches) {
  for (VeskObject& type : level.objects) {
    if (type.objtype != code) continue;
    type.collide = [&touches, inner = type.collide](DirectionSet d, int32_t other, GameObjectRec r,
                                                    AnyState st) {
      ++touches;
      return inner(d, other, std::move(r), std::move(st));
    };
  }
}

// A cell placing an object of `code`.
inline constexpr int32_t Places(int32_t code) { return code << 8; }

// The sound requests, in order.
inline std::vector<GameRequest> sounds(const std::vector<GameRequest>& requests) {
  std::vector<GameRequest> out;
  for (const GameRequest& r : requests)
    if (r.kind == GameRequest::Kind::Sound) out.push_back(r);
  return out;
}

}  // namespace vesk::game::test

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
std::string exactly(const std::string& text);

// The run-time error of a case the game's rules do not cover, at `line`.
std::string uncoveredCaseText(int32_t line);

// The probe's pushes, pixels per frame, while an arrow key is held.
inline constexpr double ProbePush = 4.0;

// A stand-in for the main character: code 240, box 20 x 32 placed as the
// main character places itself (10 pixels right of its cell's left edge, its
// bottom on the cell's bottom), the main character's own bounds, bounce
// bounds and collide bounds, and its gravity (subcode 0) or none (subcode 1).
// While an arrow key is held it moves that way at `ProbePush`; space makes
// a flash where it stands; the view follows it quickly. Its own collide
// events change nothing.
const VeskObject& ProbeObject();

// The probe as a ghost: no gravity, passing through the map and everything
// (it bounces off nothing and may leave the map), so that the arrow keys can
// push the view anywhere in a level. It still meets what the main character
// meets.
const VeskObject& GhostProbeObject();

// A fixture level with the probe in the main character's place.
Level<GameState> ProbeLevel(const std::vector<std::string>& rows,
                            const std::map<char, int32_t>& legend = {}, Point2 view = {0, 0});

// The level's type of `code` counts the collide events it gets (in
// `touches`, which must outlive the level's play) and then reacts as ever.
void countTouches(Level<GameState>& level, int32_t code, int32_t& touches);

// A cell placing an object of `code`.
inline constexpr int32_t Places(int32_t code) { return code << 8; }

// The sound requests, in order.
std::vector<GameRequest> sounds(const std::vector<GameRequest>& requests);

}  // namespace vesk::game::test

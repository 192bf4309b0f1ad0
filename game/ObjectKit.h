// How the game's object types are written: each starts from the engine's
// `defaultGameObject` for its code, box and initial state, replaces only the
// event functions its rules name, and is handed to the levels type-erased
// (`VeskObject`), built once on first use. The helpers below thread the game
// state through the engine's operations and drop the Int each answers, as
// every rule does.
#pragma once

#include <cstdint>
#include <utility>

#include "game/Codes.h"
#include "game/GameState.h"

namespace vesk::game {

// The object type of that code, box and initial state whose events change nothing.
template <class S>
TypedObject<S> newObjectType(int32_t code, Size size, S initial) {
  return defaultGameObject<GameState, S>(code, size, std::move(initial));
}

// The default state and record of a new object (active, sprite 1, no bounds,
// in front, no speed limit).
template <class S>
ObjState<S> newObjectState(Size size, S initial, int32_t subcode, Point2 pos, int32_t time, G g) {
  return defaultInitObject<GameState, S>(size, std::move(initial), subcode, pos, time,
                                         std::move(g));
}

// Requests an object of that code and subcode at pos.
inline G createObject(int32_t code, int32_t subcode, Point2 pos, G g) {
  return createNewGameObject(code, subcode, pos, std::move(g)).second;
}

// Queues a play of sample `id` at `volume` out of 10000, `pan`, `frequency`
// (0: the sample's own) after `delay` frames.
inline G playSample(int32_t id, int32_t volume, int32_t pan, int32_t frequency, int32_t delay,
                    G g) {
  return playSoundSample(id, volume, pan, frequency, delay, std::move(g)).second;
}

// Queues user event `event` (p1, p2) for `target`, any subcode (-1), after `delay` frames.
inline G sendUserEvent(int32_t event, int32_t p1, int32_t p2, const EventTarget& target,
                       int32_t delay, G g) {
  return createUserGameEvent(event, p1, p2, target, -1, delay, std::move(g)).second;
}

// The object whose event runs becomes the one the view follows.
inline G followWithView(const ObjectFocus& focus, G g) {
  return createObjectFocus(focus, std::move(g)).second;
}

// The animation event of objects that go when their animation ends: the
// object is no longer active, so the engine removes it.
template <class S>
ObjState<S> killobject(ObjState<S> st) {
  st.objrec.active = false;
  return st;
}

// The module name of the game's run-time errors.
inline constexpr const char* GameModule = "Vesk";

}  // namespace vesk::game

// What the main character's tests share: a character made as the engine
// makes it, set to a movement mode, with its events called directly and
// its record passed through the runtime's fixed point after each, as the
// engine does between events.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/mainchar/MainChar.h"
#include "tests/game/GameFixture.h"

namespace vesk::game::test {

inline MainCharState& mc(AnyState& st) { return own<MainCharState>(st); }

inline constexpr std::array<MoveMode, 6> AllModes{StandMode, WalkMode,  JumpMode,
                                                  FallMode,  WaterMode, DeadMode};

struct MainCharUnit : Unit {
  const VeskObject& type = MainCharObject();

  // A character standing at {210, 80} in `mode`, with no requests said yet.
  AnyState make(MoveMode mode = StandMode, GameState s = PlayingState()) {
    AnyState st = init(type, 0, {200, 96}, std::move(s));
    mc(st).movemode = mode;
    st.objrec.currentsprite = modeSprite(mode);
    driver.clearRequests();
    return back(std::move(st));
  }

  static AnyState back(AnyState st) {
    st.objrec = throughRuntime(st.objrec);
    return st;
  }
  AnyState keydown(int32_t key, AnyState st) { return back(type.keydown(key, std::move(st))); }
  AnyState keyup(int32_t key, AnyState st) { return back(type.keyup(key, std::move(st))); }
  AnyState collide(DirectionSet d, int32_t code, GameObjectRec other, AnyState st) {
    return back(type.collide(d, code, std::move(other), std::move(st)));
  }
  AnyState animationEnd(AnyState st) { return back(type.animation(std::move(st))); }
  AnyState userevent(int32_t e, int32_t p1, AnyState st) {
    return back(type.userevent(e, p1, 0, std::move(st)));
  }
};

// The other side of a meeting: a record with these own bounds at `pos`.
inline GameObjectRec Other(int32_t ownbounds, Point2 pos = {200, 100}) {
  GameObjectRec r;
  r.active = true;
  r.pos = pos;
  r.ownbounds = ownbounds;
  return r;
}

// A meeting that leaves the character and the game as they were and asks
// nothing of the engine.
inline void expectNothingFrom(MainCharUnit& u, DirectionSet d, int32_t code,
                              const GameObjectRec& other, AnyState before,
                              const std::string& what = "") {
  u.driver.clearRequests();
  AnyState after = u.collide(d, code, other, before);
  EXPECT_EQ(after.objrec, before.objrec) << what;
  EXPECT_EQ(mc(after), mc(before)) << what;
  EXPECT_EQ(after.gamestate.gamestate, before.gamestate.gamestate) << what;
  EXPECT_TRUE(u.said().empty()) << what;
}

// The sides of the other that the character touched.
inline constexpr DirectionSet LandedOn{true, false, false, false};
inline constexpr DirectionSet HitFromBelow{false, false, true, false};
inline constexpr DirectionSet FromTheSide{false, true, false, false};

}  // namespace vesk::game::test

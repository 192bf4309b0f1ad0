// The main character on the player's keys: the arrows push it left and right
// while they are held, space makes it jump when it stands, walks or swims.
#include <cmath>

#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"
#include "game/objects/Objects.h"

namespace vesk::game::mainchar {
namespace {

constexpr double JumpSpeed = 4.35;
// A running jump goes higher by a third of the horizontal speed.
constexpr double RunningJumpShare = 3.0;

// An arrow pressed: the push starts, and a standing character walks.
MainChar pushed(bool MainCharState::*held, double push, MainChar st) {
  st.objstate.*held = true;
  st.objrec.acceleration.rx += push;
  const MoveMode mode = st.objstate.movemode == StandMode ? WalkMode : st.objstate.movemode;
  enterMode(mode, st.objstate, st.objrec);
  return st;
}

// An arrow released: its push ends, if this character saw it start. A key
// held through a level change or a restart, or pressed while the character
// took no keys, would otherwise push it the other way for the rest of its life.
MainChar released(bool MainCharState::*held, double push, MainChar st) {
  if (st.objstate.*held) st.objrec.acceleration.rx -= push;
  st.objstate.*held = false;
  return st;
}

MainChar jump(RealXY normalmax, Point2 normaloff, MainChar st) {
  GameObjectRec& r = st.objrec;
  const bool fromWater = st.objstate.movemode == WaterMode;
  r.speed = {r.speed.rx, r.speed.ry - JumpSpeed - std::abs(r.speed.rx) / RunningJumpShare};
  r.offset = normaloff;
  r.maxspeed = normalmax;
  enterMode(JumpMode, st.objstate, r);
  G g = playSample(JumpSample, VolumeEightNinths, 0, 0, 0, std::move(st.gamestate));
  if (fromWater) {
    g = playSample(WaterJumpSample, VolumeEightNinths, 0, 0, 0, std::move(g));
    g = spawnSplash(r.pos.x, satAdd(r.pos.y, MainCharBox.h), std::move(g));
  }
  st.gamestate = std::move(g);
  return st;
}

}  // namespace

MainChar newkeydown(double runacc, RealXY normalmax, Point2 normaloff, int32_t key, MainChar st) {
  switch (key) {
    case KeyLeft: return pushed(&MainCharState::leftheld, -runacc, std::move(st));
    case KeyRight: return pushed(&MainCharState::rightheld, runacc, std::move(st));
    case KeySpace: {
      const MoveMode mode = st.objstate.movemode;
      if (mode == StandMode || mode == WalkMode || mode == WaterMode)
        return jump(normalmax, normaloff, std::move(st));
      return st;
    }
    default: return st;
  }
}

MainChar newkeyup(double runacc, int32_t key, MainChar st) {
  switch (key) {
    case KeyLeft: return released(&MainCharState::leftheld, -runacc, std::move(st));
    case KeyRight: return released(&MainCharState::rightheld, runacc, std::move(st));
    default: return st;
  }
}

}  // namespace vesk::game::mainchar

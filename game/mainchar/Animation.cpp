// The main character's look at itself at each end of its animation: it
// keeps a short history of its speed, settles its movement mode, shows the
// mode's sprite and, on landing after a fall, plays the landing sound and
// ends a chain of stomps.
#include <cmath>

#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"

namespace vesk::game::mainchar {
namespace {

// Speeds come back from the runtime as multiples of 1/256, so comparing
// them exactly is sound. A speed counts as none when its nearest integer is
// 0 (a half going to the even neighbour), that is when |v| <= 0.5.
bool atRest(double now, double last, double before) {
  return now == last && now == before && std::abs(now) <= 0.5;
}

}  // namespace

MainChar newanimation(MainChar st) {
  MainCharState& s = st.objstate;
  GameObjectRec& r = st.objrec;
  const MoveMode mode = s.movemode;
  const bool restx = atRest(r.speed.rx, s.lastspeed.rx, s.prevspeed.rx);
  const bool resty = atRest(r.speed.ry, s.lastspeed.ry, s.prevspeed.ry);
  const auto [offset, next] = nextMoveMode(mode, r.offset, r.speed, restx, resty, FallThreshold);
  s.prevspeed = s.lastspeed;
  s.lastspeed = r.speed;
  r.offset = offset;
  enterMode(next, s, r);
  if (mode == FallMode && next == WalkMode) {
    s.enemynote = 0;
    st.gamestate = playSample(PlofSample, VolumeSevenEighths, 0, 0, 0, std::move(st.gamestate));
  }
  return st;
}

}  // namespace vesk::game::mainchar

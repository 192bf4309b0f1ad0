// What the main character's event functions share: its constants and the
// event functions themselves, which its object type binds together.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/GameState.h"
#include "game/mainchar/MainChar.h"

namespace vesk::game::mainchar {

using MainChar = ObjState<MainCharState>;

// Horizontal acceleration per held arrow key, and the walk-off at the level's end.
inline constexpr double runacceleration = 1.0 / 5.0;
inline constexpr RealXY normalmaxspeed{2.0, 6.0};
// In water it moves sideways at a quarter of its speed on land.
inline constexpr RealXY watermaxspeed{0.5, normalmaxspeed.ry};
// The 24 x 34 sprite frames drawn around the 20 x 32 box.
inline constexpr Point2 normaloffset{-2, -2};
inline constexpr Size MainCharBox{20, 32};
// Moving down faster than this (pixels per frame) is falling.
inline constexpr double FallThreshold = 1.0 / 4.0;

// a + b held within the 32-bit range.
inline int32_t satAdd(int32_t a, int64_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(a + b, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// The character takes mode m: its mode and the sprite that shows it change together.
inline void enterMode(MoveMode m, MainCharState& s, GameObjectRec& r) {
  s.movemode = m;
  r.currentsprite = modeSprite(m);
}

MainChar newinit(RealXY normalmax, Point2 normaloff, Size size, const MainCharState& initial,
                 int32_t subcode, Point2 pos, int32_t time, G g);
MainChar newanimation(MainChar st);
MainChar newcollide(double runacc, RealXY watermax, Point2 normaloff, DirectionSet d,
                    int32_t othercode, const GameObjectRec& other, MainChar st);
MainChar mainCharHit(MainCharState s, GameObjectRec r, G g);
// The status line shows the hearts left, a frame later.
G showHealth(int32_t health, G g);
MainChar newkeydown(double runacc, RealXY normalmax, Point2 normaloff, int32_t key, MainChar st);
MainChar newkeyup(double runacc, int32_t key, MainChar st);
MainChar newuserevent(int32_t event, int32_t p1, int32_t p2, MainChar st);

}  // namespace vesk::game::mainchar

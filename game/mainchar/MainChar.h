// The main character: the player's object, code 240, and the rule that
// settles its movement mode at each end of its animation.
#pragma once

#include <cstdint>
#include <utility>

#include "game/GameState.h"

namespace vesk::game {

const VeskObject& MainCharObject();

// Movement modes (`movemode`); sprite k of the character shows mode k.
inline constexpr int32_t StandMode = 1;
inline constexpr int32_t WalkMode = 2;
inline constexpr int32_t JumpMode = 3;
inline constexpr int32_t FallMode = 4;
inline constexpr int32_t WaterMode = 5;
inline constexpr int32_t DeadMode = 6;

// The new sprite offset and mode after an animation end in `mode`. Falling
// means moving down faster than `threshold` (speed.ry > threshold); `restx`
// and `resty` say whether the character is at rest along each axis. In the
// water the sprite bobs: its y offset climbs to 4, then goes 3, 4, 3, ...
std::pair<Point2, int32_t> nextMoveMode(int32_t mode, Point2 offset, RealXY speed, bool restx,
                                        bool resty, double threshold);

}  // namespace vesk::game

// The main character: the player's object, code 240, and the rule that
// settles its movement mode at each end of its animation.
#pragma once

#include <cstdint>
#include <utility>

#include "game/GameState.h"

namespace vesk::game {

const VeskObject& MainCharObject();

// The new sprite offset and mode after an animation end in `mode`. Falling
// means moving down faster than `threshold` (speed.ry > threshold); `restx`
// and `resty` say whether the character is at rest along each axis. In the
// water the sprite bobs: its y offset climbs to 4, then goes 3, 4, 3, ...
std::pair<Point2, MoveMode> nextMoveMode(MoveMode mode, Point2 offset, RealXY speed, bool restx,
                                         bool resty, double threshold);

}  // namespace vesk::game

// The rule that settles the main character's movement mode from its speed.
#include "game/mainchar/MainCharRules.h"

namespace vesk::game {

std::pair<Point2, MoveMode> nextMoveMode(MoveMode mode, Point2 offset, RealXY speed, bool restx,
                                         bool resty, double threshold) {
  const bool falling = speed.ry > threshold;
  switch (mode) {
    case WalkMode:
      if (falling) return {offset, FallMode};  // walked off an edge
      return {offset, restx ? StandMode : WalkMode};
    case JumpMode:
      if (falling) return {offset, FallMode};
      return {offset, restx && resty ? StandMode : JumpMode};
    case FallMode: return {offset, falling ? FallMode : WalkMode};  // not falling any more: landed
    case WaterMode: {
      // The sprite bobs: down to 4, then up and down between 3 and 4.
      const int32_t y = offset.y == 4 ? 3 : mainchar::satAdd(offset.y, 1);
      return {Point2{offset.x, y}, WaterMode};
    }
    default: return {offset, StandMode};  // standing, dead or no mode at all
  }
}

}  // namespace vesk::game

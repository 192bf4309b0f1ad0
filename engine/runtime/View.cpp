// The view, its target and the focus object's scroll borders.
#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace vesk {

// Setting the view and its target together leaves FollowView only the clamp to the level.
WinResult Runtime::WinSetViewPosition(int32_t x, int32_t y, int32_t toolbox) {
  state_.viewx = state_.viewtargetx = x;
  state_.viewy = state_.viewtargety = y;
  FollowView();
  return {ResultOk, toolbox};
}

// Refused unless the current object exists and is not dying. The target is reset to the view and
// autoscroll stops, so the view holds until the object pushes it.
WinResult Runtime::WinSetObjectFocus(int32_t borderleft, int32_t bordertop, int32_t borderright,
                                     int32_t borderbottom, int32_t scrollspeedx,
                                     int32_t scrollspeedy, int32_t toolbox) {
  RuntimeState& s = state_;
  const ObjectEntry* o = s.currentobject != 0 ? FindObject(s.currentobject) : nullptr;
  if (o == nullptr || o->dying) return {ResultNotFound, toolbox};
  s.focusobject = s.currentobject;
  s.focusborderleft = borderleft;
  s.focusbordertop = bordertop;
  s.focusborderright = borderright;
  s.focusborderbottom = borderbottom;
  s.viewspeedx = scrollspeedx;
  s.viewspeedy = scrollspeedy;
  s.viewtargetx = s.viewx;
  s.viewtargety = s.viewy;
  s.autoscrolldx = s.autoscrolldy = 0;
  return {ResultOk, toolbox};
}

// The view steps toward its target by at most the speed on each axis, then is clamped to [0, level
// - game]. A clamp also moves the target and stops autoscroll on that axis. Example: level 200,
// game 320 gives maxx -120, and the view ends at 0.
void Runtime::FollowView() {
  RuntimeState& s = state_;
  if (s.viewtargetx > s.viewx) s.viewx = std::min(satAdd(s.viewx, s.viewspeedx), s.viewtargetx);
  if (s.viewtargety > s.viewy) s.viewy = std::min(satAdd(s.viewy, s.viewspeedy), s.viewtargety);
  if (s.viewtargetx < s.viewx) s.viewx = std::max(satSub(s.viewx, s.viewspeedx), s.viewtargetx);
  if (s.viewtargety < s.viewy) s.viewy = std::max(satSub(s.viewy, s.viewspeedy), s.viewtargety);
  const int32_t maxx = satSub(s.levelwidth, s.gamewidth);
  const int32_t maxy = satSub(s.levelheight, s.gameheight);
  if (s.viewx > maxx) {
    s.viewx = s.viewtargetx = maxx;
    s.autoscrolldx = 0;
  }
  if (s.viewy > maxy) {
    s.viewy = s.viewtargety = maxy;
    s.autoscrolldy = 0;
  }
  if (s.viewx < 0) s.viewx = s.viewtargetx = s.autoscrolldx = 0;
  if (s.viewy < 0) s.viewy = s.viewtargety = s.autoscrolldy = 0;
}

// The focus object pushes the view target when it comes closer to an edge of
// the game area than its border on that side.
void Runtime::FollowFocus(const ObjectEntry& o) {
  // Only the sides the object moved toward this frame are tested; on a slope both vertical sides
  // are. Example: right border 40, game width 320, target 0, x 300, width 16 gives edge 356, so
  // the target becomes 36. FollowView then moves the view.
  RuntimeState& s = state_;
  const int64_t x = o.posx, y = o.posy, w = o.width, h = o.height;
  if (o.posx < o.oldx && s.focusborderleft != NoBorder) {
    const int64_t edge = x - s.focusborderleft;
    if (edge < s.viewtargetx) s.viewtargetx = sat32(edge);
  }
  if (o.posx > o.oldx && s.focusborderright != NoBorder) {
    const int64_t edge = x + w + s.focusborderright;
    if (edge > static_cast<int64_t>(s.viewtargetx) + s.gamewidth)
      s.viewtargetx = sat32(edge - s.gamewidth);
  }
  if ((o.posy < o.oldy || o.onslope == 1) && s.focusbordertop != NoBorder) {
    const int64_t edge = y - s.focusbordertop;
    if (edge < s.viewtargety) s.viewtargety = sat32(edge);
  }
  if ((o.posy > o.oldy || o.onslope == 1) && s.focusborderbottom != NoBorder) {
    const int64_t edge = y + h + s.focusborderbottom;
    if (edge > static_cast<int64_t>(s.viewtargety) + s.gameheight)
      s.viewtargety = sat32(edge - s.gameheight);
  }
}

}  // namespace vesk

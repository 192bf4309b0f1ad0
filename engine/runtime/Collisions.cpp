// Collisions between objects, bounces, and the tests of a moving object
// against the bound map (sides, codes, touch events, direction bits).
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/runtime/MapCells.h"
#include "engine/runtime/Runtime.h"

namespace vesk {
namespace {

struct Pair {
  int32_t a = 0;
  int32_t b = 0;
  int32_t sides = 0;
};

// Right or bottom edge of a box (its last pixel), in 64 bits.
int64_t Last(int32_t start, int32_t size) { return static_cast<int64_t>(start) + size - 1; }

}  // namespace

void Runtime::CollideObjects() {
  std::vector<Pair> pairs;
  for (const ObjectEntry& a : state_.objectlist) {
    if (a.active == 0 || (a.bouncebounds | a.collidebounds) == 0) continue;
    for (const ObjectEntry& b : state_.objectlist) {
      if (b.active == 0 || &b == &a || (b.ownbounds & (a.bouncebounds | a.collidebounds)) == 0)
        continue;
      const bool overlap = b.posx <= Last(a.posx, a.width) && Last(b.posx, b.width) >= a.posx &&
                           b.posy <= Last(a.posy, a.height) && Last(b.posy, b.height) >= a.posy;
      if (!overlap) continue;
      int32_t sides = 0;
      if (Last(a.oldy, a.height) < b.oldy) sides |= SideTop;
      if (Last(a.oldx, a.width) < b.oldx) sides |= SideLeft;
      if (a.oldy > Last(b.oldy, b.height)) sides |= SideBottom;
      if (a.oldx > Last(b.oldx, b.width)) sides |= SideRight;
      pairs.push_back({a.objectid, b.objectid, sides});
    }
  }
  for (const Pair& p : pairs) {
    ObjectEntry* a = FindObject(p.a);
    ObjectEntry* b = FindObject(p.b);
    if (a == nullptr || b == nullptr) continue;
    if ((a->bouncebounds & b->ownbounds) != 0) BounceObject(*a, p.sides);
    if ((a->collidebounds & b->ownbounds) != 0) {
      RaiseObjectEvent(
          *a, {EvObjectCollide, a->objtype, a->objectid, b->objtype, b->objectid, p.sides, 0});
    }
  }
}

namespace {

// Speed after a bounce: a bounce of 0 or more is the new speed, a negative one
// a factor (its magnitude / 256) of the current speed.
int32_t BounceSpeed(int32_t bounce, int32_t speed) {
  if (bounce >= 0) return bounce;
  return sat32(std::llabs(static_cast<int64_t>(speed) * bounce) / 256);
}

}  // namespace

void Runtime::BounceObject(ObjectEntry& o, int32_t sides) {
  const int32_t bx = BounceSpeed(o.bouncex, o.speedx);
  const int32_t by = BounceSpeed(o.bouncey, o.speedy);
  if ((sides & SideTop) != 0) {
    o.posy = o.oldy;
    o.fixy = o.oldfixy;
    o.speedy = -by;
  }
  if ((sides & SideLeft) != 0) {
    o.posx = o.oldx;
    o.fixx = o.oldfixx;
    o.speedx = -bx;
  }
  if ((sides & SideBottom) != 0) {
    o.posy = o.oldy;
    o.fixy = o.oldfixy;
    o.speedy = by;
  }
  if ((sides & SideRight) != 0) {
    o.posx = o.oldx;
    o.fixx = o.oldfixx;
    o.speedx = bx;
  }
}

namespace {

// The cells a box covers before and after its move, and what its leading
// edges entered.
struct EnteredCells {
  int64_t oc0, oc1, or0, or1;
  bool colentered = false;
  int64_t col = 0;
  int32_t colside = 0;
  bool rowentered = false;
  int64_t row = 0;
  int32_t rowside = 0;
};

// A cell index brought to within one cell of the map: every cell beyond an
// edge reads the same, so a huge box scans each outside stretch once.
int64_t InMap(int64_t i, int32_t size) { return std::clamp<int64_t>(i, -1, size); }

struct ScanResult {
  int32_t bits = 0;
  int32_t code = 0;
};

}  // namespace

void Runtime::MapPart(ObjectEntry& o) {
  const int64_t bw = state_.bw(), bh = state_.bh();
  const int64_t c0 = floorDiv(o.posx, bw), c1 = floorDiv(Last(o.posx, o.width), bw);
  const int64_t r0 = floorDiv(o.posy, bh), r1 = floorDiv(Last(o.posy, o.height), bh);
  EnteredCells e{floorDiv(o.oldx, bw), floorDiv(Last(o.oldx, o.width), bw), floorDiv(o.oldy, bh),
                 floorDiv(Last(o.oldy, o.height), bh)};
  if (c0 < e.oc0) e.colentered = true, e.col = c0, e.colside = SideRight;
  if (c1 > e.oc1) e.colentered = true, e.col = c1, e.colside = SideLeft;
  if (r0 < e.or0) e.rowentered = true, e.row = r0, e.rowside = SideBottom;
  if (r1 > e.or1) e.rowentered = true, e.row = r1, e.rowside = SideTop;

  // The entered column along the old rows, the entered row along the old
  // columns, and the corner cell when both were entered and neither hit.
  const auto scan = [&](int32_t bounds, int32_t extra) {
    ScanResult r;
    const auto take = [&](int64_t col, int64_t row, int32_t sides) {
      const int32_t v = QueryBoundCell(col, row, o.options, bounds, extra);
      r.bits |= v & sides;
      r.code = std::max(r.code, boundCode(v));
    };
    bool colhit = false, rowhit = false;
    if (e.colentered) {
      for (int64_t row = InMap(e.or0, state_.mapheight); row <= InMap(e.or1, state_.mapheight);
           ++row) {
        take(e.col, row, e.colside);
      }
      colhit = (r.bits & e.colside) != 0;
    }
    if (e.rowentered) {
      for (int64_t col = InMap(e.oc0, state_.mapwidth); col <= InMap(e.oc1, state_.mapwidth);
           ++col) {
        take(col, e.row, e.rowside);
      }
      rowhit = (r.bits & e.rowside) != 0;
    }
    if (e.colentered && e.rowentered && !colhit && !rowhit)
      take(e.col, e.row, e.colside | e.rowside);
    return r;
  };

  BounceObject(o, scan(o.bouncebounds, 15).bits);
  if ((o.bouncebounds & MapBoundsBit) != 0) RideSlopes(o);
  const ScanResult touch = scan(o.collidebounds, 0);
  if (touch.bits > 0 || touch.code > 0) {
    RaiseObjectEvent(o, {EvObjectTouchBound, o.objtype, o.objectid, touch.bits, touch.code, 0, 0});
  }

  if (o.posx < o.oldx) o.options |= OptMovedLeft;
  if (o.posx > o.oldx) o.options &= ~OptMovedLeft;
  if (o.posy < o.oldy) o.options |= OptMovedUp;
  if (o.posy > o.oldy) o.options &= ~OptMovedUp;
}

}  // namespace vesk

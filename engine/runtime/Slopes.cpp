// Riding slope cells: a run of cells along a diagonal whose surface line an
// object standing on it follows, as if it had landed on a top side.
#include <algorithm>

#include "engine/runtime/Runtime.h"

namespace vesk {
namespace {

bool IsSlope(int32_t query) { return (query >> 16) >= 0x80; }

}  // namespace

// The run of cells of value E through (col, row): anchor, direction and ends.
void Runtime::SetSlope(ObjectEntry& o, int64_t col, int64_t row, int32_t value) {
  const int64_t bw = state_.bw(), bh = state_.bh(), d = bw / 2;
  const int64_t dir = (value & 1) != 0 ? 1 : -1;  // +1: the surface descends to the right
  const auto same = [&](int64_t k) {
    return QueryBoundCell(col + k, row + k * dir, o.options, o.bouncebounds, 0) >> 16 == value;
  };
  o.slopeax = sat32(col * bw + d);
  o.slopeay = sat32(row * bh + bh / 2 - 1);
  o.slopedir = static_cast<int32_t>(dir);
  // Cells beyond the map are never slope cells, so both walks end.
  int64_t f = 0;
  while (same(f)) --f;
  int64_t g = 0;
  while (same(g)) ++g;
  // For a descending run both ends come out where the surface line meets the
  // block edge beyond the run. For an ascending run both come out a block
  // lower. At its left (low) end that would stand an object stepping off the
  // run a block below the ground beside it, so that end is lifted to the
  // ground's level. Its right (high) end stays: the right-end rule tests the
  // box's left edge, which reaches the last cell while the object still stands
  // on the line well below the ground above. Lifted, the rule would raise a
  // walking object most of a block in one frame; a block lower, it never acts
  // on a walk up the run and the object rides the line onto the ground.
  const int64_t leftLift = dir > 0 ? 0 : 1;
  o.slopelx = sat32((col + f + 1) * bw - d);
  o.slopely = sat32((row + f * dir + 1 - leftLift) * bh);
  o.sloperx = sat32((col + g - 1) * bw + d);
  o.slopery = sat32((row + (g - 1) * dir + 1) * bh);
  o.onslope = 1;
}

void Runtime::RideSlopes(ObjectEntry& o) {
  const int64_t bw = state_.bw(), bh = state_.bh(), d = bw / 2;
  if (o.speedy < -256) o.onslope = 0;
  if (o.onslope == 0 && o.speedy >= -256) {
    const int64_t ca = floorDiv(static_cast<int64_t>(o.oldx) + o.width / 2, bw);
    const int64_t cb = floorDiv(static_cast<int64_t>(o.posx) + o.width / 2, bw);
    const int64_t rfrom = floorDiv(static_cast<int64_t>(o.oldy) + o.height - 1, bh);
    const int64_t rto = floorDiv(static_cast<int64_t>(o.posy) + o.height - 1, bh);
    bool found = false;
    int64_t fc = 0, fr = 0;
    int32_t fv = 0;
    // Only cells inside the map can be slope cells.
    const int64_t cfirst = std::max<int64_t>(std::min(ca, cb), 0);
    const int64_t clast = std::min<int64_t>(std::max(ca, cb), int64_t{state_.mapwidth} - 1);
    const int64_t rfirst = std::max<int64_t>(rfrom, 0);
    const int64_t rlast = std::min<int64_t>(rto, int64_t{state_.mapheight} - 1);
    for (int64_t c = cfirst; c <= clast; ++c) {
      for (int64_t r = rfirst; r <= rlast; ++r) {
        const int32_t q = QueryBoundCell(c, r, o.options, o.bouncebounds, 0);
        if (IsSlope(q)) found = true, fc = c, fr = r, fv = q >> 16;
      }
    }
    if (found) SetSlope(o, fc, fr, fv);
  }
  if (o.onslope != 1) return;

  const int64_t n = static_cast<int64_t>(o.oldx) + o.width / 2;
  const int64_t bottom = static_cast<int64_t>(o.posy) + o.height - 1;
  const auto standOn = [&](int64_t surface) {
    o.posy = sat32(surface - o.height);
    o.oldy = o.posy;
    o.fixy = o.oldfixy = sat32(static_cast<int64_t>(o.posy) * 256);
    BounceObject(o, SideTop);
  };
  const int64_t surface = (n - o.slopeax) * o.slopedir * bh / bw + o.slopeay;
  if (surface <= bottom) standOn(surface);
  if (n < o.slopelx + d && bottom >= o.slopely) standOn(o.slopely);
  if (o.posx >= o.sloperx - d && bottom >= o.slopery) standOn(o.slopery);
  if (o.posx < o.slopelx || o.posx >= o.sloperx) o.onslope = 0;
}

}  // namespace vesk

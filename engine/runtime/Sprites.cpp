// Sprite animations (registered once, shared by identical registrations) and
// the drawing of one object: offset, view, stretch, mirroring and clipping.
#include <iostream>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"

namespace vesk {

WinResult Runtime::WinInitSpriteAnimation(int32_t bitmapid, const CountedString& packed,
                                          int32_t loop, int32_t toolbox) {
  auto& animations = state_.devices.animations;
  if (FindGameBitmap(bitmapid) == nullptr) {
    std::cerr << "sprite animation on bitmap " << bitmapid
              << " refused: no such bitmap (its picture did not load)\n";
    return {ResultBadBitmapId, toolbox};
  }
  std::vector<TimedPair> pairs = PairsOf(packed);
  if (pairs.empty()) {
    std::cerr << "sprite animation on bitmap " << bitmapid << " refused: it has no frames\n";
    return {ResultNotFound, toolbox};
  }
  int32_t largest = 0;
  for (const AnimationEntry& a : animations) {
    if (a.bitmap == bitmapid && a.loop == loop && a.pairs == pairs) return {a.id, toolbox};
    largest = std::max(largest, a.id);
  }
  if (largest == Int32Max) return {ResultNotFound, toolbox};
  AnimationEntry entry;
  entry.id = largest + 1;
  entry.bitmap = bitmapid;
  entry.framesleft = pairs.front().second;
  entry.pairs = std::move(pairs);
  entry.pos = 0;
  entry.loop = loop;
  animations.push_back(std::move(entry));
  return {largest + 1, toolbox};
}

namespace {

// ceil(a * b / c) for a, b >= 0 and c > 0.
int32_t ScaledUp(int64_t a, int64_t b, int64_t c) { return static_cast<int32_t>((a * b + c - 1) / c); }

}  // namespace

void DeviceBackend::DrawObject(const ObjectEntry& o) {
  const RuntimeState& s = state_;
  const int32_t W = s.gamewidth, H = s.gameheight;
  int64_t sx = int64_t{o.posx} + o.offsetx;
  int64_t sy = int64_t{o.posy} + o.offsety;
  if ((o.options & OptScreenFixed) == 0) {
    sx -= s.viewx;
    sy -= s.viewy;
  }
  if (sx >= W || sy >= H) return;
  const AnimationEntry* animation = FindAnimation(o.animationid);
  if (animation == nullptr) return;
  const GameBitmapEntry* bitmap = FindBitmap(animation->bitmap);
  if (bitmap == nullptr) return;
  const int32_t bw = bitmap->unitwidth, bh = bitmap->unitheight;
  const bool stretch = (o.displayoptions & DispStretch) != 0;
  const int32_t dw = stretch ? o.width : bw;
  const int32_t dh = stretch ? o.height : bh;
  const int32_t p = animation->loop != 0 ? animation->pos : o.animpos;
  if (sx + dw < 0 || sy + dh < 0 || p < 0 || dw <= 0 || dh <= 0) return;
  if (static_cast<size_t>(p) >= animation->pairs.size()) return;
  const auto tile = DecodeTileCell(animation->pairs[static_cast<size_t>(p)].first, bitmap->columns * bitmap->rows);
  if (!tile) return;
  const int32_t tx = (tile->index % bitmap->columns) * bw;
  const int32_t ty = (tile->index / bitmap->columns) * bh;

  const bool ax = (o.options & OptMirrorLeft) != 0 && (o.options & OptMovedLeft) != 0;
  const bool ay = (o.options & OptMirrorUp) != 0 && (o.options & OptMovedUp) != 0;
  // Mirrored when an odd number of the reasons hold.
  const bool mirrorx = (((tile->mirror & 1) != 0) ^ ((o.displayoptions & DispMirrorX) != 0) ^ ax) != 0;
  const bool mirrory = (((tile->mirror & 2) != 0) ^ ((o.displayoptions & DispMirrorY) != 0) ^ ay) != 0;

  // Clip to the game area; the source keeps the visible part in its own
  // scale, rounded up, taken from the side that shows.
  int64_t dl = sx, dt = sy, dr = sx + dw, db = sy + dh;
  int32_t sl = 0, st = 0, sr = bw, sb = bh;
  if (dr > W) {
    const int32_t keep = ScaledUp(W - dl, bw, dw);
    if (mirrorx) sl = sr - keep; else sr = sl + keep;
    dr = W;
  }
  if (dl < 0) {
    const int32_t keep = ScaledUp(dr, bw, dw);
    if (mirrorx) sr = sl + keep; else sl = sr - keep;
    dl = 0;
  }
  if (db > H) {
    const int32_t keep = ScaledUp(H - dt, bh, dh);
    if (mirrory) st = sb - keep; else sb = st + keep;
    db = H;
  }
  if (dt < 0) {
    const int32_t keep = ScaledUp(db, bh, dh);
    if (mirrory) sb = st + keep; else st = sb - keep;
    dt = 0;
  }
  if (sl >= sr || st >= sb || dl >= dr || dt >= db) return;
  BlitTile({static_cast<int32_t>(dl), static_cast<int32_t>(dt), static_cast<int32_t>(dr), static_cast<int32_t>(db)},
           animation->bitmap, {tx + sl, ty + st, tx + sr, ty + sb}, mirrorx, mirrory, o.displayoptions);
}

}  // namespace vesk

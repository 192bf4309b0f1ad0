// Sprite animations (registered once, shared by identical registrations) and
// the drawing of one object: offset, view, stretch, mirroring and clipping.
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"

namespace vesk {

WinResult Runtime::WinInitSpriteAnimation(int32_t bitmapid, const CountedString& packed,
                                          int32_t loop, int32_t toolbox) {
  auto& animations = state_.devices.animations;
  if (FindGameBitmap(bitmapid) == nullptr) {
    warning("sprite animation on bitmap " + std::to_string(bitmapid) +
            " refused: no such bitmap (its picture did not load)");
    return {ResultBadBitmapId, toolbox};
  }
  std::vector<TimedPair> pairs = PairsOf(packed);
  if (pairs.empty()) {
    warning("sprite animation on bitmap " + std::to_string(bitmapid) +
            " refused: it has no frames");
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
int32_t ScaledUp(int64_t a, int64_t b, int64_t c) {
  return static_cast<int32_t>((a * b + c - 1) / c);
}

// Cuts the destination span [d0, d1) of size `size` to [0, limit); the source
// span [s0, s1) keeps the visible part in its own scale, rounded up, from the
// side that shows (the other side when mirrored).
void ClipAxis(int64_t& d0, int64_t& d1, int32_t& s0, int32_t& s1, int32_t limit, int32_t size,
              bool mirrored) {
  const int32_t full = s1 - s0;
  if (d1 > limit) {
    const int32_t keep = ScaledUp(limit - d0, full, size);
    if (mirrored)
      s0 = s1 - keep;
    else
      s1 = s0 + keep;
    d1 = limit;
  }
  if (d0 < 0) {
    const int32_t keep = ScaledUp(d1, full, size);
    if (mirrored)
      s1 = s0 + keep;
    else
      s0 = s1 - keep;
    d0 = 0;
  }
}

}  // namespace

void DeviceBackend::DrawObject(const ObjectEntry& o, int32_t viewx, int32_t viewy) {
  const int32_t W = width_, H = height_;
  int64_t sx = int64_t{o.posx} + o.offsetx;
  int64_t sy = int64_t{o.posy} + o.offsety;
  if ((o.options & OptScreenFixed) == 0) {
    sx -= viewx;
    sy -= viewy;
  }
  if (sx >= W || sy >= H) return;
  const AnimationEntry* animation = FindById(lists_.animations, o.animationid);
  if (animation == nullptr) return;
  const GameBitmapEntry* bitmap = FindById(lists_.bitmaps, animation->bitmap);
  if (bitmap == nullptr) return;
  const int32_t bw = bitmap->unitwidth, bh = bitmap->unitheight;
  const bool stretch = (o.displayoptions & DispStretch) != 0;
  const int32_t dw = stretch ? o.width : bw;
  const int32_t dh = stretch ? o.height : bh;
  const int32_t p = animation->loop != 0 ? animation->pos : o.animpos;
  if (sx + dw < 0 || sy + dh < 0 || p < 0 || dw <= 0 || dh <= 0) return;
  if (static_cast<size_t>(p) >= animation->pairs.size()) return;
  const auto tile = decodeTileCell(animation->pairs[static_cast<size_t>(p)].first,
                                   bitmap->columns * bitmap->rows);
  if (!tile) return;
  const int32_t tx = (tile->index % bitmap->columns) * bw;
  const int32_t ty = (tile->index / bitmap->columns) * bh;

  const bool ax = (o.options & OptMirrorLeft) != 0 && (o.options & OptMovedLeft) != 0;
  const bool ay = (o.options & OptMirrorUp) != 0 && (o.options & OptMovedUp) != 0;
  // Mirrored when an odd number of the reasons hold.
  const bool mirrorx =
      (mirrorsLeftRight(tile->mirror) ^ ((o.displayoptions & DispMirrorX) != 0) ^ ax) != 0;
  const bool mirrory =
      (mirrorsTopBottom(tile->mirror) ^ ((o.displayoptions & DispMirrorY) != 0) ^ ay) != 0;

  // Clip to the game area on each axis.
  int64_t dl = sx, dr = sx + dw, dt = sy, db = sy + dh;
  int32_t sl = 0, sr = bw, st = 0, sb = bh;
  ClipAxis(dl, dr, sl, sr, W, dw, mirrorx);
  ClipAxis(dt, db, st, sb, H, dh, mirrory);
  if (sl >= sr || st >= sb || dl >= dr || dt >= db) return;
  BlitTile({static_cast<int32_t>(dl), static_cast<int32_t>(dt), static_cast<int32_t>(dr),
            static_cast<int32_t>(db)},
           *bitmap, {tx + sl, ty + st, tx + sr, ty + sb}, mirrorx, mirrory, o.displayoptions);
}

}  // namespace vesk

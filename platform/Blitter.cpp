#include "platform/Blitter.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace vesk {
namespace {

bool LiesOn(const Rect& r, const Surface16& s) {
  return !r.empty() && r.left >= 0 && r.top >= 0 && r.right <= s.width() && r.bottom <= s.height();
}

// Nearest source index for destination index i when n destination pixels
// show m source pixels: the source pixel under the destination pixel's centre.
int32_t Nearest(int32_t i, int32_t n, int32_t m) {
  return static_cast<int32_t>((2 * static_cast<int64_t>(i) + 1) * m /
                              (2 * static_cast<int64_t>(n)));
}

// Copies the w pixels of a row but those of the key, four to a 64-bit word.
// Besides being faster, a word at a time quarters the accesses that the
// instrumented test builds check one by one. The loads and stores go through
// memcpy because a row need not start on a word boundary.
void CopyRowKeyed(uint16_t* to, const uint16_t* from, int32_t w, uint16_t key) {
  constexpr uint64_t Lanes = 0x0001000100010001;  // 1 in each 16-bit lane
  constexpr uint64_t LowBits = 0x7FFF * Lanes;
  constexpr uint64_t TopBits = 0x8000 * Lanes;
  const uint64_t keys = key * Lanes;
  int32_t i = 0;
  for (; i + 4 <= w; i += 4) {
    uint64_t s;
    std::memcpy(&s, from + i, sizeof s);
    // A lane of s ^ keys is zero where the pixel is the key. Adding 0x7FFF to
    // its low 15 bits carries into its top bit unless they are all zero, and
    // no lane carries into the next.
    const uint64_t diff = s ^ keys;
    const uint64_t notKey = (((diff & LowBits) + LowBits) | diff) & TopBits;
    if (notKey == 0) continue;
    const uint64_t keep = (notKey >> 15) * 0xFFFF;  // 0xFFFF in each lane to copy
    uint64_t d = s;
    if (keep != ~uint64_t{0}) {
      std::memcpy(&d, to + i, sizeof d);
      d = (s & keep) | (d & ~keep);
    }
    std::memcpy(to + i, &d, sizeof d);
  }
  for (; i < w; ++i)
    if (from[i] != key) to[i] = from[i];
}

}  // namespace

bool BlitFast(Surface16& dst, int32_t x, int32_t y, const Surface16& src, const Rect& srcRect,
              ColourKey key) {
  if (!LiesOn(srcRect, src)) return false;
  const Rect placed{x, y, x + srcRect.width(), y + srcRect.height()};
  const Rect visible = Intersect(placed, dst.bounds());
  if (visible.empty()) return true;
  const int32_t sx = srcRect.left + (visible.left - x);
  const int32_t sy = srcRect.top + (visible.top - y);
  const int32_t w = visible.width();
  for (int32_t j = 0; j < visible.height(); ++j) {
    const uint16_t* from = src.row(sy + j) + sx;
    uint16_t* to = dst.row(visible.top + j) + visible.left;
    if (key)
      CopyRowKeyed(to, from, w, *key);
    else
      std::copy(from, from + w, to);
  }
  return true;
}

bool BlitWithEffects(Surface16& dst, const Rect& dstRect, const Surface16& src, const Rect& srcRect,
                     const BlitEffects& effects, ColourKey key) {
  if (!LiesOn(srcRect, src)) return false;
  if (dstRect.empty()) return true;
  const Rect visible = Intersect(dstRect, dst.bounds());
  if (visible.empty()) return true;

  const int32_t turns = ((effects.quarterTurns % 4) + 4) % 4;
  const int32_t sw = srcRect.width();
  const int32_t sh = srcRect.height();
  // The turned source: a quarter turn swaps its sides.
  const int32_t rw = (turns % 2) ? sh : sw;
  const int32_t rh = (turns % 2) ? sw : sh;
  const int32_t dw = dstRect.width();
  const int32_t dh = dstRect.height();

  // Column and row of the turned source under each visible destination pixel.
  std::vector<int32_t> cols(static_cast<size_t>(visible.width()));
  for (int32_t x = visible.left; x < visible.right; ++x) {
    int32_t i = x - dstRect.left;
    if (effects.mirrorLeftRight) i = dw - 1 - i;
    cols[static_cast<size_t>(x - visible.left)] = Nearest(i, dw, rw);
  }
  for (int32_t y = visible.top; y < visible.bottom; ++y) {
    int32_t j = y - dstRect.top;
    if (effects.mirrorUpDown) j = dh - 1 - j;
    const int32_t b = Nearest(j, dh, rh);
    uint16_t* to = dst.row(y);
    for (int32_t x = visible.left; x < visible.right; ++x) {
      const int32_t a = cols[static_cast<size_t>(x - visible.left)];
      int32_t sx = a;
      int32_t sy = b;
      switch (turns) {
        case 1:
          sx = sw - 1 - b;
          sy = a;
          break;
        case 2:
          sx = sw - 1 - a;
          sy = sh - 1 - b;
          break;
        case 3:
          sx = b;
          sy = sh - 1 - a;
          break;
        default: break;
      }
      const uint16_t v = src.at(srcRect.left + sx, srcRect.top + sy);
      if (!key || v != *key) to[x] = v;
    }
  }
  return true;
}

void StretchWhole(Surface16& dst, const Surface16& src) {
  if (src.bounds().empty()) return;
  BlitWithEffects(dst, dst.bounds(), src, src.bounds(), {}, std::nullopt);
}

}  // namespace vesk

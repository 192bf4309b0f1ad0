#include "platform/Blitter.h"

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
    if (key) {
      const uint16_t k = *key;
      for (int32_t i = 0; i < w; ++i)
        if (from[i] != k) to[i] = from[i];
    } else {
      for (int32_t i = 0; i < w; ++i) to[i] = from[i];
    }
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

/*
 * Clips rectangles and fills runs of pixels on a surface.
 */
#include "platform/Surface16.h"

#include <algorithm>

namespace vesk {

Rect Intersect(const Rect& a, const Rect& b) {
  Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
         std::min(a.bottom, b.bottom)};
  // Every empty overlap comes back as the all-zero rectangle, so fill()'s loops run no rows.
  if (r.empty()) return {};
  return r;
}

Surface16::Surface16(int32_t width, int32_t height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0) {}

void Surface16::fill(const Rect& rect, uint16_t value) {
  const Rect r = Intersect(rect, bounds());
  for (int32_t y = r.top; y < r.bottom; ++y) std::fill(row(y) + r.left, row(y) + r.right, value);
}

}  // namespace vesk

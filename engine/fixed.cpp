/*
 * Converts between doubles and the 8-fractional-bit fixed point, saturating results beyond int32
 * and mapping NaN to 0.
 */
#include "engine/fixed.h"

#include <cmath>
#include <limits>

namespace vesk {

int32_t rfx(double r) {
  const double scaled = std::nearbyint(r * 256.0);  // default rounding: ties to even
  if (std::isnan(scaled)) {
    return 0;
  }
  // Clamping in double before the cast keeps it defined: 1e10 × 256 yields INT32_MAX.
  if (scaled >= static_cast<double>(std::numeric_limits<int32_t>::max())) {
    return std::numeric_limits<int32_t>::max();
  }
  if (scaled <= static_cast<double>(std::numeric_limits<int32_t>::min())) {
    return std::numeric_limits<int32_t>::min();
  }
  return static_cast<int32_t>(scaled);
}

double fxr(int32_t n) { return static_cast<double>(n) / 256.0; }

}  // namespace vesk

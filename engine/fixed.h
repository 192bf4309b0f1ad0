// Conversion between the engine's Reals and the runtime's fixed point:
// an Int n stands for n / 256 (8 fractional bits).
#pragma once

#include <cstdint>

namespace vesk {

// r x 256 rounded to the nearest integer, a half to the even neighbour.
// Values beyond the 32-bit range saturate; NaN gives 0.
int32_t rfx(double r);

// n / 256.0, exactly.
double fxr(int32_t n);

}  // namespace vesk

// Any bytes given to the bitmap loader: a picture within the limits or a
// message, never a fault. (The run's own limits, a second and 64 MB an
// allocation, are set by .ci/fuzz.)
#include <cstddef>
#include <cstdint>

#include "platform/BmpLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vesk::BmpResult r = vesk::LoadBmp({data, size}, "fuzz.bmp");
  if (r.picture.has_value() == !r.error.empty()) __builtin_trap();
  if (r.picture &&
      (r.picture->width() < 1 || r.picture->height() < 1 || r.picture->width() > vesk::MaxBmpSide ||
       r.picture->height() > vesk::MaxBmpSide ||
       int64_t{r.picture->width()} * r.picture->height() > vesk::MaxBmpPixels))
    __builtin_trap();
  return 0;
}

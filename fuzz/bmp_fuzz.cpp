// Any bytes given to the bitmap loader: a picture or a message, never a fault.
#include <cstddef>
#include <cstdint>

#include "platform/BmpLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vesk::BmpResult r = vesk::LoadBmp({data, size}, "fuzz.bmp");
  if (r.picture.has_value() == !r.error.empty()) __builtin_trap();
  return 0;
}

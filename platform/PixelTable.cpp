/*
 * Fills the table once, calling the map for each of the 65536 RGB565 values.
 */
#include "platform/PixelTable.h"

namespace vesk {

PixelTable::PixelTable(int32_t bytesPerPixel, const MapRgb& map)
    : bytesPerPixel_(bytesPerPixel), values_(65536) {
  for (uint32_t v = 0; v < 65536; ++v) {
    const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    // The top bits repeat into the low bits, so red 31 becomes 248|7 = 255.
    values_[v] = map(static_cast<uint8_t>(r << 3 | r >> 2), static_cast<uint8_t>(g << 2 | g >> 4),
                     static_cast<uint8_t>(b << 3 | b >> 2));
  }
}

}  // namespace vesk

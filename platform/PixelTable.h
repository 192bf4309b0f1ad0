// Every RGB565 value's pixel in a framebuffer's own format, made once per
// format, so that turning a picture into that format is one look-up a pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vesk {

// A format's pixel value for 8-bit red, green and blue (as SDL_MapRGB gives it).
using MapRgb = std::function<uint32_t(uint8_t red, uint8_t green, uint8_t blue)>;

class PixelTable {
 public:
  // For a format of 1 to 4 bytes a pixel. RGB565's 5 and 6 bits are widened
  // to 8 by repeating their top bits, as SDL widens them, so white stays white.
  PixelTable(int32_t bytesPerPixel, const MapRgb& map);

  int32_t bytesPerPixel() const { return bytesPerPixel_; }
  uint32_t operator[](uint16_t rgb565) const { return values_[rgb565]; }

 private:
  int32_t bytesPerPixel_;
  std::vector<uint32_t> values_;
};

}  // namespace vesk

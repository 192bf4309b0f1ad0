// A 16-bit picture in RGB565, the pixel format of every surface the game
// draws on: the front and back buffers and the game bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesk {

// A rectangle of pixels, right and bottom exclusive.
struct Rect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  bool empty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

Rect Intersect(const Rect& a, const Rect& b);

// Packs 8-bit red, green and blue into 5-6-5 by dropping the low bits.
constexpr uint16_t Rgb565(uint32_t red, uint32_t green, uint32_t blue) {
  return static_cast<uint16_t>(((red & 0xF8u) << 8) | ((green & 0xFCu) << 3) |
                               ((blue & 0xFFu) >> 3));
}

// A Windows colour value: red in the low byte, then green, then blue.
constexpr uint16_t Rgb565FromColorRef(uint32_t colorref) {
  return Rgb565(colorref & 0xFFu, (colorref >> 8) & 0xFFu, (colorref >> 16) & 0xFFu);
}

class Surface16 {
 public:
  Surface16() = default;
  // Sizes below zero count as zero; the pixels start black.
  Surface16(int32_t width, int32_t height);

  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  Rect bounds() const { return {0, 0, width_, height_}; }
  bool contains(int32_t x, int32_t y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }

  // Unchecked access; callers stay inside bounds().
  uint16_t at(int32_t x, int32_t y) const { return pixels_[index(x, y)]; }
  uint16_t& at(int32_t x, int32_t y) { return pixels_[index(x, y)]; }
  const uint16_t* row(int32_t y) const { return pixels_.data() + index(0, y); }
  uint16_t* row(int32_t y) { return pixels_.data() + index(0, y); }
  const std::vector<uint16_t>& pixels() const { return pixels_; }

  // Fills the rectangle, clipped to the surface.
  void fill(const Rect& rect, uint16_t value);
  void fill(uint16_t value) { fill(bounds(), value); }

 private:
  size_t index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }
  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> pixels_;
};

}  // namespace vesk

/*
 * A row-major raster of palette indices (x + y * width). Every drawing operation writes through
 * set, which ignores coordinates outside the picture, so shapes may spill over the edges. at
 * returns kKey outside the picture, so paste, crop and outline treat everything beyond the edge as
 * transparent. The key colour means transparent for paste and empty for outline. Noise and hash2
 * are integer generators whose results depend only on their inputs.
 */
#include "assets/generator/Image.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace vesk::gen {

// The pixel count is computed in size_t.
Image::Image(int width, int height, uint8_t fill)
    : w_(width), h_(height), px_(static_cast<size_t>(width) * static_cast<size_t>(height), fill) {}

uint8_t Image::at(int x, int y) const {
  // Off-picture reads yield kKey, so a crop that runs past an edge is filled with key pixels.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return kKey;
  return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

void Image::set(int x, int y, uint8_t c) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)] = c;
}

void Image::fill(uint8_t c) {
  for (auto& p : px_) p = c;
}

void Image::rect(int x, int y, int w, int h, uint8_t c) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i) set(i, j, c);
}

// The loop scans the bounding box, and each integer pixel is tested against the ellipse. For
// example, with cx 9.5 and rx 8, x = 1 gives dx -1.0625 and falls outside, while x = 2 gives
// -0.9375 and falls inside. A radius of zero or less draws nothing.
void Image::ellipse(double cx, double cy, double rx, double ry, uint8_t c) {
  if (rx <= 0 || ry <= 0) return;
  const int x0 = static_cast<int>(std::floor(cx - rx)), x1 = static_cast<int>(std::ceil(cx + rx));
  const int y0 = static_cast<int>(std::floor(cy - ry)), y1 = static_cast<int>(std::ceil(cy + ry));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const double dx = (x - cx) / rx, dy = (y - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) set(x, y, c);
    }
}

void Image::line(double x0, double y0, double x1, double y1, double radius, uint8_t c) {
  const double len = std::hypot(x1 - x0, y1 - y0);
  // Two samples per pixel of length keep dots at most half a pixel apart. The minimum of one step
  // means a zero-length line still draws its point.
  const int steps = std::max(1, static_cast<int>(std::ceil(len * 2)));
  for (int i = 0; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    const double x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // Below 0.75 the line is one rounded pixel wide, as with the 0.5 antennae and feelers;
    // otherwise a filled circle is drawn at every sample.
    if (radius < 0.75) {
      set(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), c);
    } else {
      ellipse(x, y, radius, radius, c);
    }
  }
}

void Image::art(int x, int y, std::initializer_list<std::string_view> rows, bool keyOverwrites) {
  int j = 0;
  for (std::string_view row : rows) {
    for (size_t i = 0; i < row.size(); ++i) {
      const char ch = row[i];
      // ' ' is always skipped; '.' is skipped unless keyOverwrites is set, and it is then looked
      // up like any other code.
      if (ch == ' ' || (ch == '.' && !keyOverwrites)) continue;
      const int idx = paletteIndex(ch);
      if (idx < 0)
        throw std::runtime_error(std::string("pixel art uses an unknown colour code '") + ch + "'");
      set(x + static_cast<int>(i), y + j, static_cast<uint8_t>(idx));
    }
    ++j;
  }
}

void Image::paste(const Image& src, int x, int y, bool opaque) {
  for (int j = 0; j < src.h_; ++j)
    for (int i = 0; i < src.w_; ++i) {
      const uint8_t c = src.at(i, j);
      // Key pixels of src leave the destination untouched unless opaque is set; makeBackground
      // pastes opaquely.
      if (opaque || c != kKey) set(x + i, y + j, c);
    }
}

Image Image::crop(int x, int y, int w, int h) const {
  Image out(w, h);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, at(x + i, y + j));
  return out;
}

Image Image::mirrored() const {
  Image out(w_, h_);
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) out.set(w_ - 1 - i, j, at(i, j));
  return out;
}

Image Image::flipped() const {
  Image out(w_, h_);
  for (int j = 0; j < h_; ++j)
    for (int i = 0; i < w_; ++i) out.set(i, h_ - 1 - j, at(i, j));
  return out;
}

// The decision is made from a snapshot of the picture as it stood before the call. A neighbour
// that already has colour c does not count, so lines drawn in the outline colour, such as the ink
// antennae, are not thickened. Pixels off the edge read as key and never count either.
void Image::outline(uint8_t c) {
  const Image before = *this;
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      if (!before.isKey(x, y)) continue;
      const bool touches = (!before.isKey(x - 1, y) && before.at(x - 1, y) != c) ||
                           (!before.isKey(x + 1, y) && before.at(x + 1, y) != c) ||
                           (!before.isKey(x, y - 1) && before.at(x, y - 1) != c) ||
                           (!before.isKey(x, y + 1) && before.at(x, y + 1) != c);
      if (touches) set(x, y, c);
    }
}

void Image::recolour(uint8_t from, uint8_t to) {
  for (auto& p : px_)
    if (p == from) p = to;
}

// Goes through at and set, so a row outside the picture changes nothing.
void Image::recolourRow(int y, uint8_t from, uint8_t to) {
  for (int x = 0; x < w_; ++x)
    if (at(x, y) == from) set(x, y, to);
}

// One xorshift step on 32 bits; unsigned arithmetic wraps, so every machine yields the same
// stream.
uint32_t Noise::next() {
  s_ ^= s_ << 13;
  s_ ^= s_ >> 17;
  s_ ^= s_ << 5;
  return s_;
}

// Integer multiply-add and xor-shift mixing, wrapping modulo 2^32. Equal inputs always give equal
// output, and negative coordinates convert modularly.
uint32_t hash2(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

}  // namespace vesk::gen

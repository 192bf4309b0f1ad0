// A picture of palette indices and the few drawing operations the pictures
// are made with: text pixel art, filled shapes, an automatic outline.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "assets/generator/Palette.h"

namespace vesk::gen {

class Image {
 public:
  Image() = default;
  Image(int width, int height, uint8_t fill = kKey);

  int width() const { return w_; }
  int height() const { return h_; }
  const std::vector<uint8_t>& pixels() const { return px_; }

  uint8_t at(int x, int y) const;     // kKey outside the picture
  void set(int x, int y, uint8_t c);  // ignored outside the picture
  bool isKey(int x, int y) const { return at(x, y) == kKey; }

  void fill(uint8_t c);
  void rect(int x, int y, int w, int h, uint8_t c);
  // Filled ellipse through the pixel centres: (px - cx)^2/rx^2 + ... <= 1.
  void ellipse(double cx, double cy, double rx, double ry, uint8_t c);
  // A straight line of round dots of the given radius.
  void line(double x0, double y0, double x1, double y1, double radius, uint8_t c);
  // Text pixel art: one string per row, one colour code per pixel; ' ' and
  // '.' both mean "leave / key". Rows are drawn with their top-left at (x, y).
  void art(int x, int y, std::initializer_list<std::string_view> rows, bool keyOverwrites = false);
  // Copies src (its key pixels skipped unless opaque) with its top-left at (x, y).
  void paste(const Image& src, int x, int y, bool opaque = false);
  Image crop(int x, int y, int w, int h) const;
  Image mirrored() const;  // left-right
  Image flipped() const;   // up-down
  // Every key pixel that touches a non-key pixel (4-neighbourhood) takes colour c.
  void outline(uint8_t c);
  // Replaces one colour by another everywhere.
  void recolour(uint8_t from, uint8_t to);
  // Replaces one colour by another along one row: a figure standing on the
  // ground loses its outline along the bottom.
  void recolourRow(int y, uint8_t from, uint8_t to);

 private:
  int w_ = 0;
  int h_ = 0;
  std::vector<uint8_t> px_;
};

// A small deterministic pseudo-random stream for textures (same output on
// every machine and every build).
class Noise {
 public:
  explicit Noise(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
  uint32_t next();
  int below(int n) { return static_cast<int>(next() % static_cast<uint32_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

 private:
  uint32_t s_;
};

// A value noise that depends only on (x, y, seed): textures that tile when
// x and y are taken modulo the period.
uint32_t hash2(int x, int y, uint32_t seed);

}  // namespace vesk::gen

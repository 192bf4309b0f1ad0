// Fonts by family name and text drawn onto RGB565 surfaces.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Surface16.h"

namespace vesk {

struct TextSize {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const TextSize&, const TextSize&) = default;
};

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
};

class TextFont {
 public:
  virtual ~TextFont() = default;
  // The size of the text set on one line.
  virtual TextSize measure(std::string_view text) = 0;
  // Draws the text with its top-left corner at (x, y), only inside clip.
  virtual void draw(Surface16& target, const Rect& clip, int32_t x, int32_t y,
                    std::string_view text, Rgb colour) = 0;
};

class FontMaker {
 public:
  virtual ~FontMaker() = default;
  // A font of the family with the given cell height (a negative height is
  // the character height without the leading), or nullptr when none can be made.
  virtual std::unique_ptr<TextFont> create(std::string_view family, int32_t height, bool bold,
                                           bool italic) = 0;
};

// The font file fontconfig picks for a family ("Roman" asks for a serif face,
// as no such family is installed); empty when fontconfig has nothing.
struct FontFile {
  std::string path;
  bool bold = false;    // the face itself is bold
  bool italic = false;  // the face itself is italic or oblique
};
FontFile FindFontFile(std::string_view family, bool bold, bool italic);

}  // namespace vesk

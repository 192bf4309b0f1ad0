// Fonts on SDL2_ttf, found with fontconfig, sized so the line height fits the
// asked cell height, kept open for the next text of the same kind.
#pragma once

#include <map>
#include <tuple>

#include "platform/Fonts.h"

typedef struct _TTF_Font TTF_Font;

namespace vesk {

class SdlFonts final : public FontMaker {
 public:
  SdlFonts();
  // `startTtf` starts SDL2_ttf as TTF_Init does (0 when started, else an
  // error left for SDL_GetError); a test passes one that fails.
  explicit SdlFonts(int (*startTtf)());
  ~SdlFonts() override;
  SdlFonts(const SdlFonts&) = delete;
  SdlFonts& operator=(const SdlFonts&) = delete;

  std::unique_ptr<TextFont> create(std::string_view family, int32_t height, bool bold,
                                   bool italic) override;

 private:
  using Key = std::tuple<std::string, int32_t, bool, bool>;
  bool ready_ = false;
  // The fonts made so far; none (nullptr) for those that could not be made.
  std::map<Key, TTF_Font*> open_;
};

}  // namespace vesk

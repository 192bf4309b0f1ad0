/*
 * Finds a font face with fontconfig, opens it with SDL2_ttf, and draws text with it onto a 16-bit
 * RGB565 picture. `create` looks up the matched face, fits the point size to the asked cell
 * height, and adds bold or italic only where the face lacks them. It keeps one open font per
 * family, height, bold and italic in `open_`, including failures as null. Each `SdlTextFont` it
 * returns borrows the `open_` font, which the destructor closes.
 */
#include "platform/SdlFonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <string>

#include "platform/GameFiles.h"
#include "platform/Report.h"

namespace vesk {

FontFile FindFontFile(std::string_view family, bool bold, bool italic) {
  // "Roman", in any case, is asked of fontconfig as its generic serif family; any other name goes
  // as given.
  const std::string name = EqualIgnoringCase(family, "Roman") ? "serif" : std::string(family);
  // A configuration of our own, destroyed when done, so nothing of fontconfig
  // outlives the look-up.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  FcPattern* pattern = FcPatternCreate();
  if (pattern == nullptr) {
    FcConfigDestroy(config);
    return {};
  }
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Fontconfig needs its configured substitutions and then its defaults applied before
  // `FcFontMatch` can compare patterns.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  FontFile found;
  if (match == nullptr) {
    FcConfigDestroy(config);
    return found;
  }
  FcChar8* file = nullptr;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
    found.path = reinterpret_cast<const char*>(file);
  int weight = FC_WEIGHT_REGULAR;
  int slant = FC_SLANT_ROMAN;
  FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
  FcPatternGetInteger(match, FC_SLANT, 0, &slant);
  // Demibold or heavier counts as bold, so `create` adds no synthetic bold to such a face.
  found.bold = weight >= FC_WEIGHT_DEMIBOLD;
  // Any slant other than roman, italic or oblique, counts as italic.
  found.italic = slant != FC_SLANT_ROMAN;
  FcPatternDestroy(match);
  FcConfigDestroy(config);
  return found;
}

namespace {

class SdlTextFont final : public TextFont {
 public:
  explicit SdlTextFont(TTF_Font* font) : font_(font) {}

  TextSize measure(std::string_view text) override {
    const std::string s(text);
    int w = 0;
    int h = 0;
    // Empty text still reports the line height, so a caller can lay out an empty line.
    if (s.empty()) return {0, TTF_FontHeight(font_)};
    // A failed measurement gives the default `TextSize`.
    if (TTF_SizeText(font_, s.c_str(), &w, &h) != 0) return {};
    return {w, h};
  }

  void draw(Surface16& target, const Rect& clip, int32_t x, int32_t y, std::string_view text,
            Rgb colour) override {
    const std::string s(text);
    if (s.empty()) return;
    SDL_Surface* glyphs = TTF_RenderText_Blended(
        font_, s.c_str(), SDL_Color{colour.red, colour.green, colour.blue, 255});
    if (glyphs == nullptr) return;
    // Converted so that each pixel reads as one `uint32_t` with alpha in the top byte, whatever
    // layout SDL_ttf rendered in.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (argb == nullptr) return;
    // Because `area` lies inside the glyph rectangle, `tx - x` and `ty - y` always index within
    // `argb`.
    const Rect area =
        Intersect(Intersect(clip, target.bounds()), Rect{x, y, x + argb->w, y + argb->h});
    if (!area.empty() && SDL_LockSurface(argb) == 0) {
      for (int32_t ty = area.top; ty < area.bottom; ++ty) {
        const auto* from =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                              static_cast<ptrdiff_t>(ty - y) * argb->pitch);
        uint16_t* to = target.row(ty);
        for (int32_t tx = area.left; tx < area.right; ++tx) {
          const uint32_t p = from[tx - x];
          const uint32_t a = p >> 24;
          if (a == 0) continue;
          const uint16_t under = to[tx];
          const auto mix = [a](uint32_t over, uint32_t below) {
            return (over * a + below * (255 - a)) / 255;
          };
          // Each 565 field is widened to 0..255 before mixing: red 31 gives 255 and 16 gives 131.
          // With a=128, over=255 and below=0, mix gives 32640/255 = 128.
          const uint32_t r = mix((p >> 16) & 0xFF, ((under >> 11) & 0x1F) * 255 / 31);
          const uint32_t g = mix((p >> 8) & 0xFF, ((under >> 5) & 0x3F) * 255 / 63);
          const uint32_t b = mix(p & 0xFF, (under & 0x1F) * 255 / 31);
          to[tx] = Rgb565(r, g, b);
        }
      }
      SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
  }

 private:
  TTF_Font* font_;
};

// The largest point size whose line height is at most the cell height.
int FitPointSize(TTF_Font* font, int32_t cell) {
  // Binary search over point sizes 1..max(2, 2*cell). A size SDL_ttf cannot set counts as too
  // tall.
  int lo = 1;
  int hi = std::max(2, cell * 2);
  while (lo < hi) {
    // Rounding up makes `lo = mid` always advance: with lo=1 and hi=2, mid is 2.
    const int mid = (lo + hi + 1) / 2;
    if (TTF_SetFontSize(font, mid) == 0 && TTF_FontHeight(font) <= cell)
      lo = mid;
    else
      hi = mid - 1;
  }
  // The font is left at the found size; even 1 is kept when it is still taller than the cell.
  TTF_SetFontSize(font, lo);
  return lo;
}

// "the text font "Arial" 14 bold": the font as the game asks for it.
std::string FontName(std::string_view family, int32_t height, bool bold, bool italic) {
  std::string name = "the text font \"" + std::string(family) + "\" " + std::to_string(height);
  if (bold) name += " bold";
  if (italic) name += " italic";
  return name;
}

}  // namespace

SdlFonts::SdlFonts() : SdlFonts(TTF_Init) {}

// Without SDL2_ttf no font can be made: that is said once, here, and every
// font asked for afterwards is none.
SdlFonts::SdlFonts(int (*startTtf)()) {
  // Only a start that returned 0 marks the maker ready, and only then does the destructor call
  // `TTF_Quit`.
  ready_ = startTtf() == 0;
  if (!ready_) {
    warning(std::string("the text fonts could not be made: SDL2_ttf cannot start (") +
            TTF_GetError() + "); no text is drawn");
  }
}

SdlFonts::~SdlFonts() {
  for (auto& [key, font] : open_)
    if (font != nullptr) TTF_CloseFont(font);
  if (ready_) TTF_Quit();
}

std::unique_ptr<TextFont> SdlFonts::create(std::string_view family, int32_t height, bool bold,
                                           bool italic) {
  // A zero height or one beyond ±1000 is refused at once and not stored in `open_`.
  if (!ready_ || height == 0 || height > 1000 || height < -1000) return nullptr;
  Key key{std::string(family), height, bold, italic};
  auto it = open_.find(key);
  if (it == open_.end()) {
    // A font that cannot be made is said once and kept as none: its texts
    // are not drawn, and it is not looked for again every frame.
    const auto cannot = [&](const std::string& why) {
      warning(FontName(family, height, bold, italic) + " could not be made: " + why +
              "; its texts are not drawn");
    };
    TTF_Font* font = nullptr;
    const FontFile file = FindFontFile(family, bold, italic);
    if (file.path.empty()) {
      cannot("fontconfig found no font face");
    } else {
      // A negative height is used directly as the point size. A positive one opens at that size
      // and is then fitted as a cell height.
      const int32_t size = height < 0 ? -height : height;
      font = TTF_OpenFont(file.path.c_str(), size);
      if (font == nullptr) cannot(file.path + " cannot be opened (" + TTF_GetError() + ")");
    }
    if (font != nullptr) {
      if (height > 0) FitPointSize(font, height);
      int style = TTF_STYLE_NORMAL;
      // The style is synthesised only where the matched face does not already have it.
      if (bold && !file.bold) style |= TTF_STYLE_BOLD;
      if (italic && !file.italic) style |= TTF_STYLE_ITALIC;
      TTF_SetFontStyle(font, style);
    }
    // A failure is stored too, as null, so the next ask returns none without a new search or
    // warning.
    it = open_.emplace(std::move(key), font).first;
  }
  if (it->second == nullptr) return nullptr;
  // The wrapper does not own the font: `open_` keeps it.
  return std::make_unique<SdlTextFont>(it->second);
}

}  // namespace vesk

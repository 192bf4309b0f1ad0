// assetsheet: one picture of every bitmap the game loads, each unit drawn at
// twice its size in its own cell of a grid, numbered from 1 as the sprites
// and maps count them; transparent pixels show as a grey checkerboard.
// Usage: assetsheet [--] [OUT.bmp]   (default: assetsheet.bmp)
//        assetsheet --level NAME OUT.bmp   a whole level's tile map drawn
//        over its background (as seen from a view that follows along), to
//        judge how the tiles join.
// The output is tried before anything is drawn. What it wrote is said on
// standard output, or on standard error when the picture goes there. Exit
// codes: 0 written, 1 the output could not be written (or a picture was
// missing), 2 bad arguments, each with a message.
#include <SDL.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "assets/AssetCatalogue.h"
#include "assets/EmbeddedResources.h"
#include "content/maps/MapRegistry.h"
#include "engine/driver/QuoteForMessage.h"
#include "engine/runtime/MapCells.h"
#include "tools/CheckedPrinting.h"
#include "tools/CommandLine.h"
#include "tools/SaveBmp.h"
#include "tools/ToolOutput.h"

namespace {

using vesk::QuoteForMessage;
using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

// Each source pixel becomes a kScale x kScale square; a unit W pixels wide takes W * 2 + 1 sheet
// pixels, the extra one for the grid line, so a 16-wide unit gets a 33-pixel cell.
constexpr int kScale = 2;
// Border around the whole sheet, and the gap left below each bitmap's grid.
constexpr int kMargin = 8;
// Room above each grid for the bitmap's name; a glyph is 5 pixels tall, so the rest is space
// before the grid.
constexpr int kLabelHeight = 10;

// A 3 x 5 font: digits, capitals and a few signs, one string of 15 bits each.
const char* glyph(char c) {
  // Each string reads row by row, three characters to a row, five rows; '1' marks a lit pixel. A
  // character with no case gets all zeros and so takes up blank space of the same width.
  switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001010010010";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    case 'A': return "010101111101101";
    case 'B': return "110101110101110";
    case 'C': return "011100100100011";
    case 'D': return "110101101101110";
    case 'E': return "111100110100111";
    case 'F': return "111100110100100";
    case 'G': return "011100101101011";
    case 'H': return "101101111101101";
    case 'I': return "111010010010111";
    case 'J': return "001001001101010";
    case 'K': return "101101110101101";
    case 'L': return "100100100100111";
    case 'M': return "101111111101101";
    case 'N': return "110101101101101";
    case 'O': return "010101101101010";
    case 'P': return "110101110100100";
    case 'Q': return "010101101110011";
    case 'R': return "110101110101101";
    case 'S': return "011100010001110";
    case 'T': return "111010010010010";
    case 'U': return "101101101101111";
    case 'V': return "101101101101010";
    case 'W': return "101101111111101";
    case 'X': return "101101010101101";
    case 'Y': return "101101010010010";
    case 'Z': return "111001010100111";
    case '.': return "000000000000010";
    case 'x': return "000101010101000";
    default: return "000000000000000";
  }
}

void fillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 colour) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, colour);
}

// Capitals stand for small letters by subtracting 32 (ASCII), and each character moves the pen 4
// pixels, 3 for the glyph and 1 for a gap, so "12" spans 7 lit columns.
void text(SDL_Surface* s, int x, int y, std::string_view t, Uint32 colour) {
  for (char c : t) {
    const char* g = glyph(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    for (int i = 0; i < 15; ++i)
      if (g[i] == '1') fillRect(s, x + i % 3, y + i / 3, 1, 1, colour);
    x += 4;
  }
}

// Finds the resource by name, decodes it as a BMP from memory (SDL frees the reader, asked by the
// 1) and converts it to ARGB8888 so pixel() can read 32-bit words; null where no resource has that
// name or decoding or conversion fails.
SDL_Surface* loadEmbedded(std::string_view name) {
  for (const auto& r : vesk::embeddedResources())
    if (r.name == name) {
      SDL_RWops* rw = SDL_RWFromConstMem(r.data.data(), static_cast<int>(r.data.size()));
      SDL_Surface* raw = SDL_LoadBMP_RW(rw, 1);
      if (!raw) return nullptr;
      SDL_Surface* argb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
      SDL_FreeSurface(raw);
      return argb;
    }
  return nullptr;
}

// Needs a 32-bit surface and x, y inside it: pitch is in bytes, so pitch / 4 is the row stride in
// pixels.
Uint32 pixel(SDL_Surface* s, int x, int y) {
  return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
}

// Saves the picture; false with a message when it cannot.
bool save(SDL_Surface* picture, const std::string& out) {
  // SaveBmp gives an empty string on success, otherwise the reason, which is worded with the file
  // name.
  const std::string why = vesk::tools::SaveBmp(picture, out);
  if (why.empty()) return true;
  std::cerr << "assetsheet: " << vesk::tools::CannotWrite(out, why) << "\n";
  return false;
}

// `said` is where the tool says what it wrote.
int levelPreview(const vesk::LevelMaps& level, const std::string& out, std::ostream& said) {
  const std::string name(level.name);
  const auto& rows = level.tilemap();
  const int h = static_cast<int>(rows.size()) * 16,
            w = rows.empty() ? 0 : static_cast<int>(rows[0].size()) * 20;
  // The background is chosen by level name; any name not listed gets BackGr2.bmp.
  const char* bgName = name == "Title"                          ? "BackGr3.bmp"
                       : (name == "Level0" || name == "Level1") ? "BackGr1.bmp"
                                                                : "BackGr2.bmp";
  SDL_Surface* bg = loadEmbedded(bgName);
  SDL_Surface* qx = loadEmbedded("Qx.bmp");
  SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // A surface that was made means the failure was a bitmap not found among the embedded ones;
  // otherwise SDL's error says why. SDL_FreeSurface ignores null, so all three are freed either
  // way.
  if (!bg || !qx || !img) {
    std::cerr << "assetsheet: "
              << (img ? std::string(bgName) + " or Qx.bmp is not built into the program"
                      : std::string(SDL_GetError()))
              << "\n";
    SDL_FreeSurface(img);
    SDL_FreeSurface(bg);
    SDL_FreeSurface(qx);
    return ExitFailed;
  }
  // the background layer's map: rows of sky, the two strips, the fill
  static const int bgMap[7][4] = {{1, 1, 1, 1}, {1, 1, 1, 1},     {1, 1, 1, 1},    {2, 3, 4, 5},
                                  {6, 7, 8, 9}, {10, 10, 10, 10}, {10, 10, 10, 10}};
  // Each pixel is drawn as a 320 x 240 view centred on it would show it, the view held inside the
  // level.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // seen from a view centred on this pixel, the layer at a third of it
      const int vx = std::clamp(x - 160, 0, std::max(0, w - 320)),
                vy = std::clamp(y - 120, 0, std::max(0, h - 240));
      // The background moves at a third of the view's speed: the pixel's place in the view plus a
      // third of the view's offset. With x = 500 and w = 1000, vx = 340 and lx = 160 + 113 = 273.
      const int lx = x - vx + vx / 3, ly = y - vy + vy / 3;
      // Minus 1 gives a 0-based tile: a value of 6 is tile 5, column 1 and row 1, whose corner is
      // at (80, 52).
      const int tile = bgMap[(ly / 52) % 7][(lx / 80) % 4] - 1;
      Uint32 c = pixel(bg, (tile % 4) * 80 + lx % 80, (tile / 4) * 52 + ly % 52);
      const int32_t cell = rows[static_cast<size_t>(y / 16)][static_cast<size_t>(x / 20)];
      // Qx.bmp holds 16 x 16 tiles; a cell that decodes to no tile leaves the background showing.
      if (const auto parts = vesk::decodeTileCell(cell, 16 * 16)) {
        const int t = parts->index;
        // Tile t sits at column t % 16 and row t / 16 of 20 x 16 tiles: t = 37 starts at (100,
        // 32).
        const Uint32 tc = pixel(qx, (t % 16) * 20 + x % 20, (t / 16) * 16 + y % 16);
        // The top-left pixel of Qx.bmp is taken as the transparent colour.
        if (tc != pixel(qx, 0, 0)) c = tc;
      }
      static_cast<Uint32*>(img->pixels)[y * (img->pitch / 4) + x] = c;
    }
  const bool saved = save(img, out);
  SDL_FreeSurface(img);
  SDL_FreeSurface(bg);
  SDL_FreeSurface(qx);
  // All three surfaces are freed before either result is returned.
  if (!saved) return ExitFailed;
  said << "assetsheet: wrote " << QuoteForMessage(out) << "\n";
  return 0;
}

void printUsage(std::ostream& to) {
  to << "usage: assetsheet [--] [OUT.bmp]            every picture of the game (default "
        "assetsheet.bmp)\n"
        "       assetsheet --level NAME [--] OUT.bmp  a whole level's map; NAME is one of:";
  for (const vesk::LevelMaps& level : vesk::levelMapRegistry()) to << " " << level.name;
  to << "\nexit status: 0 written; 1 the picture could not be written; 2 a wrong command line\n";
}

// Reports the problem with the usage, as a bad command line.
int usage(const std::string& problem) {
  std::cerr << "assetsheet: " << problem << "\n";
  printUsage(std::cerr);
  return ExitBadArguments;
}

// What the command line asks for: a level's map (level set) or the sheet.
struct Request {
  // Null asks for the whole sheet; otherwise the level to draw.
  const vesk::LevelMaps* level = nullptr;
  std::string out = "assetsheet.bmp";
};

int run(int argc, char** argv) {
  Request request;
  bool levelAsked = false, outGiven = false;
  vesk::tools::CommandLine line(argc, argv);
  while (line.Next()) {
    const std::string_view word = line.word();
    if (!line.IsOption()) {
      // Only one output name is taken; a second word that is not an option is refused.
      if (outGiven)
        return usage("unexpected argument " + QuoteForMessage(word) + " after the output file");
      request.out = word;
      outGiven = true;
    } else if (word == "--help") {
      printUsage(std::cout);
      return 0;
    } else if (word == "--level") {
      // A message from GivenTwice (a repeated option) is reported as a bad command line.
      if (const std::string twice = line.GivenTwice(); !twice.empty()) return usage(twice);
      levelAsked = true;
      const char* name = line.Value();
      // Null where no level name follows.
      if (name == nullptr) return usage("--level needs a level name and an output file");
      request.level = vesk::findLevelMaps(name);
      if (!request.level) return usage("unknown level " + QuoteForMessage(name));
    } else {
      return usage("unknown option " + QuoteForMessage(word));
    }
  }
  // The default output is not used with --level: a level picture needs a name given.
  if (levelAsked && !outGiven) return usage("--level needs a level name and an output file");
  if (request.out.empty()) return usage("the output file name is empty");
  // The output is tried before anything is drawn, so a file that cannot be written costs no
  // drawing; exit 1 with the reason.
  if (const std::string why = vesk::tools::TryOutput(request.out); !why.empty()) {
    std::cerr << "assetsheet: " << vesk::tools::CannotWrite(request.out, why) << "\n";
    return ExitFailed;
  }
  // A picture sent to standard output comes there alone.
  std::ostream& said = vesk::tools::GoesToStandardOutput(request.out) ? std::cerr : std::cout;
  // The size of the sheet is known before drawing: each bitmap adds its label, its grid and a
  // margin below, and the width is the widest grid plus both margins.
  if (request.level) return levelPreview(*request.level, request.out, said);
  const std::string& out = request.out;
  // A bitmap of 4 x 2 units of 16 x 16 gives a grid 4 * 33 + 1 = 133 wide and adds 10 + 2 * 33 + 1
  // + 8 = 85 to the height.
  int width = 0, height = kMargin;
  for (const auto& g : vesk::assets::kBitmaps) {
    width = std::max(width, g.unitsAcross * (g.unitWidth * kScale + 1) + 1);
    height += kLabelHeight + g.unitsDown * (g.unitHeight * kScale + 1) + 1 + kMargin;
  }
  width += 2 * kMargin;
  SDL_Surface* sheet =
      SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!sheet) {
    std::cerr << "assetsheet: " << SDL_GetError() << "\n";
    return ExitFailed;
  }
  const Uint32 back = SDL_MapRGB(sheet->format, 40, 40, 48);
  const Uint32 grid = SDL_MapRGB(sheet->format, 255, 80, 80);
  const Uint32 light = SDL_MapRGB(sheet->format, 236, 236, 236);
  const Uint32 dark = SDL_MapRGB(sheet->format, 200, 200, 200);
  const Uint32 label = SDL_MapRGB(sheet->format, 255, 255, 160);
  const Uint32 numberBack = SDL_MapRGB(sheet->format, 0, 0, 0);
  SDL_FillRect(sheet, nullptr, back);
  int y = kMargin;
  int failures = 0;
  for (const auto& g : vesk::assets::kBitmaps) {
    text(sheet, kMargin, y, g.name, label);
    y += kLabelHeight;
    SDL_Surface* img = loadEmbedded(g.name);
    // A missing bitmap, or one whose size is not what the catalogue says, still keeps its grid's
    // space, so the bitmaps after it stand where they would, and it is counted towards exit 1.
    if (!img || img->w != g.width() || img->h != g.height()) {
      std::cerr << "assetsheet: " << g.name << " is missing or not " << g.width() << "x"
                << g.height() << "\n";
      ++failures;
      if (img) SDL_FreeSurface(img);
      y += g.unitsDown * (g.unitHeight * kScale + 1) + 1 + kMargin;
      continue;
    }
    // The catalogue's key pixel gives the colour drawn as transparent.
    const Uint32 key = pixel(img, g.keyX, g.keyY);
    const int cellW = g.unitWidth * kScale + 1, cellH = g.unitHeight * kScale + 1;
    // The whole grid is filled red first; the cells drawn over it leave 1-pixel lines between them
    // and around them.
    fillRect(sheet, kMargin, y, g.unitsAcross * cellW + 1, g.unitsDown * cellH + 1, grid);
    for (int uy = 0; uy < g.unitsDown; ++uy)
      for (int ux = 0; ux < g.unitsAcross; ++ux) {
        const int cx = kMargin + 1 + ux * cellW, cy = y + 1 + uy * cellH;
        for (int py = 0; py < g.unitHeight; ++py)
          for (int px = 0; px < g.unitWidth; ++px) {
            Uint32 c = pixel(img, ux * g.unitWidth + px, uy * g.unitHeight + py);
            // Squares of 2 x 2 source pixels, 4 x 4 on the sheet, alternate light and dark.
            if (c == key) c = ((px / 2 + py / 2) % 2) ? light : dark;
            fillRect(sheet, cx + px * kScale, cy + py * kScale, kScale, kScale, c);
          }
        // Units are numbered row by row from 1 on a black box 4 pixels per digit plus 1 wide and 7
        // tall, a pixel around the 5-pixel glyphs.
        const std::string n = std::to_string(uy * g.unitsAcross + ux + 1);
        fillRect(sheet, cx, cy, static_cast<int>(n.size()) * 4 + 1, 7, numberBack);
        text(sheet, cx + 1, cy + 1, n, label);
      }
    SDL_FreeSurface(img);
    y += g.unitsDown * cellH + 1 + kMargin;
  }
  const bool saved = save(sheet, out);
  SDL_FreeSurface(sheet);
  if (!saved) return ExitFailed;
  said << "assetsheet: wrote " << QuoteForMessage(out) << "\n";
  // A sheet with missing bitmaps is still written, but the exit is 1.
  return failures ? ExitFailed : 0;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("assetsheet", argc, argv, run);
}

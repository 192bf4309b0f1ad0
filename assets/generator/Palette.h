// The one palette every picture of the game is drawn with. Pixel art in the
// generator names colours by a single character, so pictures stay readable
// as text; index 0 is the transparent key colour of every bitmap.
#pragma once

#include <array>
#include <cstdint>

namespace vesk::gen {

struct PaletteColour {
  char code;  // the character that names the colour in text pixel art
  uint8_t r, g, b;
};

// '.' is the key colour (magenta, which no picture uses for itself).
inline constexpr std::array<PaletteColour, 53> kPalette{{
    {'.', 255, 0, 255},    // transparent key
    {'k', 32, 22, 42},     // outline, near black
    {'w', 255, 255, 255},  // white
    {'a', 206, 210, 222},  // light grey
    {'A', 140, 144, 160},  // grey
    {'D', 84, 84, 104},    // dark grey
    {'r', 232, 56, 64},    // red
    {'R', 156, 28, 48},    // dark red
    {'o', 252, 146, 44},   // orange
    {'y', 255, 222, 64},   // yellow
    {'Y', 255, 244, 170},  // pale yellow, cream
    {'f', 255, 200, 156},  // peach
    {'n', 200, 128, 66},   // light brown
    {'N', 144, 84, 42},    // brown
    {'M', 96, 54, 32},     // dark brown
    {'b', 232, 184, 114},  // tan
    {'l', 150, 226, 74},   // light green
    {'e', 74, 176, 56},    // green
    {'E', 34, 116, 54},    // dark green
    {'F', 20, 74, 46},     // deepest green
    {'c', 160, 234, 255},  // ice cyan
    {'u', 64, 146, 232},   // blue
    {'U', 34, 74, 164},    // dark blue
    {'s', 186, 228, 255},  // pale sky
    {'S', 124, 190, 250},  // sky
    {'p', 255, 156, 196},  // pink
    {'P', 150, 82, 202},   // purple
    {'q', 204, 156, 242},  // lilac
    {'d', 244, 214, 150},  // sand
    {'O', 214, 152, 72},   // ochre
    {'Q', 164, 102, 44},   // dark ochre
    {'t', 44, 196, 176},   // teal
    {'T', 22, 126, 126},   // dark teal
    {'v', 54, 124, 214},   // water
    {'V', 32, 84, 176},    // deep water
    {'x', 126, 196, 250},  // water highlight
    {'h', 128, 200, 150},  // far hill green
    {'H', 86, 160, 124},   // far hill shade
    {'m', 170, 186, 232},  // far mountain
    {'j', 124, 140, 204},  // far mountain shade
    {'z', 255, 196, 150},  // evening glow
    {'Z', 246, 146, 136},  // evening rose
    {'g', 252, 226, 196},  // evening haze
    {'i', 196, 120, 170},  // evening hill
    {'I', 146, 86, 150},   // evening hill shade
    {'K', 58, 40, 70},     // dark violet (night, deep shadows)
    {'B', 42, 58, 120},    // night blue
    {'C', 76, 98, 170},    // dusk blue
    {'L', 108, 136, 200},  // dusk light
    {'G', 58, 136, 76},    // leaf mid-dark
    {'X', 188, 70, 40},    // brick red
    {'W', 120, 40, 30},    // brick shade
    {'J', 230, 108, 40},   // deep orange
}};

inline constexpr uint8_t kKey = 0;

// Index of a colour code; -1 when the code names no colour.
constexpr int paletteIndex(char code) {
  for (int i = 0; i < static_cast<int>(kPalette.size()); ++i) {
    if (kPalette[static_cast<size_t>(i)].code == code) return i;
  }
  return -1;
}

// Index of a code known at compile time.
consteval uint8_t C(char code) {
  const int i = paletteIndex(code);
  if (i < 0) throw "unknown colour code";
  return static_cast<uint8_t>(i);
}

}  // namespace vesk::gen

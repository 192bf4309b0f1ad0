// The game's pictures: each loads as the game loads it, has exactly the unit
// grid the content records give, the key colour at the key pixel, no key
// colour where nothing is drawn behind, and a picture in every unit shown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/assets/AssetFiles.h"

namespace vesk::assettest {
namespace {

struct Expected {
  const char* name;
  int unitW, unitH, across, down;
  int keyX, keyY;
  std::vector<int> shownUnits;  // units some sprite or map shows (from 1)
};

void PrintTo(const Expected& e, std::ostream* os) { *os << e.name; }

std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

const std::vector<Expected>& expectedBitmaps() {
  static const std::vector<Expected> table{
      {"Qx.bmp", 20, 16, 16, 16, 0, 0, range(1, 245)},
      {"BackGr1.bmp", 80, 52, 4, 3, 160, 104, range(1, 10)},
      {"BackGr2.bmp", 80, 52, 4, 3, 160, 104, range(1, 10)},
      {"BackGr3.bmp", 80, 52, 4, 3, 160, 104, range(1, 10)},
      {"MainChar.bmp", 24, 34, 8, 1, 0, 0, range(1, 7)},
      {"Enemies.bmp", 24, 18, 4, 1, 0, 0, range(1, 4)},
      {"Bees.bmp", 20, 20, 3, 1, 0, 0, range(1, 3)},
      {"Hoppers.bmp", 20, 24, 2, 1, 0, 0, range(1, 2)},
      {"Items.bmp", 20, 16, 14, 2, 0, 0, range(1, 22)},
      {"Clouds.bmp", 40, 24, 8, 1, 0, 0, {7, 8}},
      {"Ending.bmp", 32, 26, 9, 1, 0, 0, range(1, 8)},
      {"TreeFront.bmp", 20, 32, 9, 1, 0, 0, {4, 5, 6}},
      {"LogsPart.bmp", 12, 8, 1, 1, 0, 0, {1}},
      {"Status.bmp", 12, 12, 6, 1, 0, 0, range(1, 6)},
      {"Water.bmp", 20, 14, 10, 2, 0, 0, range(1, 20)},
      {"Flash.bmp", 24, 18, 5, 1, 0, 0, range(1, 5)},
  };
  return table;
}

class Bitmaps : public ::testing::TestWithParam<Expected> {};

TEST_P(Bitmaps, LoadWithTheirGridAndKeyPixel) {
  const Expected& e = GetParam();
  const auto bytes = embeddedFile(e.name);
  ASSERT_FALSE(bytes.empty()) << e.name << " is not embedded";
  const Surface s = loadRgb565(bytes);
  ASSERT_TRUE(s) << e.name << ": " << SDL_GetError();
  EXPECT_EQ(s->w, e.unitW * e.across) << e.name;
  EXPECT_EQ(s->h, e.unitH * e.down) << e.name;
  // The key colour is magenta, which no picture uses for itself.
  EXPECT_EQ(pixel565(s.get(), e.keyX, e.keyY), 0xF81F) << e.name << " key pixel";
}

TEST_P(Bitmaps, EveryShownUnitHasAPicture) {
  const Expected& e = GetParam();
  const Surface s = loadRgb565(embeddedFile(e.name));
  ASSERT_TRUE(s);
  const uint16_t key = pixel565(s.get(), e.keyX, e.keyY);
  for (int unit : e.shownUnits) {
    const int ux = ((unit - 1) % e.across) * e.unitW, uy = ((unit - 1) / e.across) * e.unitH;
    int drawn = 0;
    for (int y = 0; y < e.unitH; ++y)
      for (int x = 0; x < e.unitW; ++x) drawn += pixel565(s.get(), ux + x, uy + y) != key;
    EXPECT_GE(drawn, 6) << e.name << " unit " << unit << " is (nearly) empty";
  }
}

TEST_P(Bitmaps, FileBesideTheProgramEqualsTheEmbeddedOne) {
  const Expected& e = GetParam();
  // The tests run in the build folder, where the program is.
  const char* dir = std::getenv("VESK_BINARY_DIR");
  std::ifstream in(std::string(dir ? dir : ".") + "/" + e.name, std::ios::binary);
  ASSERT_TRUE(in) << e.name << " is not beside the program";
  const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto embedded = embeddedFile(e.name);
  EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin(), embedded.end())) << e.name;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, Bitmaps, ::testing::ValuesIn(expectedBitmaps()),
                         [](const auto& param) {
                           std::string n = param.param.name;
                           return n.substr(0, n.find('.'));
                         });

// Nothing is filled behind a background: a key pixel in tiles 1 to 10 would
// show whatever the previous frame left there.
TEST(Backgrounds, TilesOneToTenNeverHoldTheKeyColour) {
  for (const char* name : {"BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"}) {
    const Surface s = loadRgb565(embeddedFile(name));
    ASSERT_TRUE(s) << name;
    const uint16_t key = pixel565(s.get(), 160, 104);
    for (int tile = 1; tile <= 10; ++tile) {
      const int tx = ((tile - 1) % 4) * 80, ty = ((tile - 1) / 4) * 52;
      int keyed = 0;
      for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 80; ++x) keyed += pixel565(s.get(), tx + x, ty + y) == key;
      EXPECT_EQ(keyed, 0) << name << " tile " << tile;
    }
  }
}

// The two strips wrap: the right edge of tile 5 continues into tile 2, and
// tile 9 into tile 6; sky and fill tile in both directions.
TEST(Backgrounds, StripsWrapWithoutASeam) {
  for (const char* name : {"BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"}) {
    const Surface s = loadRgb565(embeddedFile(name));
    ASSERT_TRUE(s) << name;
    auto column = [&](int x, int y0) {
      std::vector<uint16_t> c;
      for (int y = y0; y < y0 + 52; ++y) c.push_back(pixel565(s.get(), x, y));
      return c;
    };
    auto differing = [](const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) {
      int n = 0;
      for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
      return n;
    };
    // Tiles in reading order: 1-4 on the top row, 5-8 on the middle row,
    // 9-12 on the bottom row; a strip's last tile meets its first.
    EXPECT_LE(differing(column(79, 52), column(80, 0)), 12) << name << " tile 5 -> tile 2";
    EXPECT_LE(differing(column(319, 0), column(0, 52)), 12) << name << " tile 4 -> tile 5";
    EXPECT_LE(differing(column(79, 104), column(80, 52)), 12) << name << " tile 9 -> tile 6";
    EXPECT_LE(differing(column(319, 52), column(0, 104)), 12) << name << " tile 8 -> tile 9";
  }
}

// The game compares colours after converting to 16 bits: no other colour
// may collapse onto the key colour there.
TEST(Palette, NoColourFallsOntoTheKeyIn16Bits) {
  for (const auto& e : expectedBitmaps()) {
    const auto bytes = embeddedFile(e.name);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface raw(SDL_LoadBMP_RW(rw, 1));
    ASSERT_TRUE(raw) << e.name;
    Surface rgb(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGB888, 0));
    const Surface s565 = loadRgb565(bytes);
    const auto* key = static_cast<const uint32_t*>(rgb->pixels) + e.keyY * (rgb->pitch / 4) + e.keyX;
    const uint16_t key565 = pixel565(s565.get(), e.keyX, e.keyY);
    for (int y = 0; y < rgb->h; ++y)
      for (int x = 0; x < rgb->w; ++x) {
        const uint32_t c = static_cast<const uint32_t*>(rgb->pixels)[y * (rgb->pitch / 4) + x];
        if (c != *key) {
          EXPECT_NE(pixel565(s565.get(), x, y), key565) << e.name << " at " << x << "," << y;
        }
      }
  }
}

// The hero's feet rest on the bottom row in every pose on the ground or in
// the air, so frames line up and the character does not hop between them.
TEST(MainChar, FeetOnTheBottomRow) {
  const Surface s = loadRgb565(embeddedFile("MainChar.bmp"));
  ASSERT_TRUE(s);
  const uint16_t key = pixel565(s.get(), 0, 0);
  for (int frame : {1, 2, 3, 4, 5, 7}) {
    int feet = 0;
    for (int x = 0; x < 24; ++x) feet += pixel565(s.get(), (frame - 1) * 24 + x, 33) != key;
    EXPECT_GE(feet, 4) << "frame " << frame;
  }
}

}  // namespace
}  // namespace vesk::assettest

// The game's pictures: each decodes with the game's own loader, has exactly
// the unit grid and key pixel the content catalogue gives, no key colour
// where nothing is drawn behind, and a picture in every unit that is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetCatalogue.h"
#include "assets/generator/Palette.h"
#include "content/VeskGfx.h"
#include "tests/assets/AssetFiles.h"

namespace vesk::test {
namespace {

constexpr uint16_t kMagenta = Rgb565(255, 0, 255);

std::vector<int> range(int from, int to) {
  std::vector<int> v;
  for (int i = from; i <= to; ++i) v.push_back(i);
  return v;
}

// The units some sprite or map shows, counted from 1.
const std::vector<int>& shownUnits(const std::string& name) {
  static const std::map<std::string, std::vector<int>> table{
      {"Qx.bmp", range(1, 245)},     {"BackGr1.bmp", range(1, 10)}, {"BackGr2.bmp", range(1, 10)},
      {"BackGr3.bmp", range(1, 10)}, {"MainChar.bmp", range(1, 7)}, {"Enemies.bmp", range(1, 4)},
      {"Bees.bmp", range(1, 3)},     {"Hoppers.bmp", range(1, 2)},  {"Items.bmp", range(1, 22)},
      {"Clouds.bmp", {7, 8}},        {"Ending.bmp", range(1, 8)},   {"TreeFront.bmp", {4, 5, 6}},
      {"LogsPart.bmp", {1}},         {"Status.bmp", range(1, 6)},   {"Water.bmp", range(1, 20)},
      {"Flash.bmp", range(1, 5)},
  };
  static const std::vector<int> none;
  const auto it = table.find(name);
  return it == table.end() ? none : it->second;
}

TEST(Bitmaps, TheCatalogueNamesSixteenPictures) { EXPECT_EQ(AllGameBitmaps().size(), 16u); }

// The generator draws from its own table of grids; it must agree with the
// catalogue the game loads them by.
TEST(Bitmaps, GeneratorGridsMatchTheCatalogue) {
  for (const auto& b : AllGameBitmaps()) {
    const auto it = std::find_if(assets::kBitmaps.begin(), assets::kBitmaps.end(),
                                 [&](const auto& g) { return g.name == b.bitmapname; });
    ASSERT_NE(it, assets::kBitmaps.end()) << b.bitmapname << " is not generated";
    EXPECT_EQ(it->unitWidth, b.unitsize.w) << b.bitmapname;
    EXPECT_EQ(it->unitHeight, b.unitsize.h) << b.bitmapname;
    EXPECT_EQ(it->unitsAcross, b.dimx) << b.bitmapname;
    EXPECT_EQ(it->unitsDown, b.dimy) << b.bitmapname;
    ASSERT_TRUE(b.transparent) << b.bitmapname;
    EXPECT_EQ(it->keyX, b.transparent->x) << b.bitmapname;
    EXPECT_EQ(it->keyY, b.transparent->y) << b.bitmapname;
  }
}

TEST(Bitmaps, EachLoadsWithItsGridAndKeyPixel) {
  for (const auto& b : AllGameBitmaps()) {
    std::string why;
    const auto pic = loadPicture(b.bitmapname, &why);
    ASSERT_TRUE(pic) << b.bitmapname << ": " << why;
    EXPECT_EQ(pic->width(), b.unitsize.w * b.dimx) << b.bitmapname;
    EXPECT_EQ(pic->height(), b.unitsize.h * b.dimy) << b.bitmapname;
    ASSERT_TRUE(b.transparent) << b.bitmapname;
    // The key colour is magenta, which no picture uses for itself.
    EXPECT_EQ(pic->at(b.transparent->x, b.transparent->y), kMagenta)
        << b.bitmapname << " key pixel";
  }
}

TEST(Bitmaps, EveryShownUnitHasAPicture) {
  for (const auto& b : AllGameBitmaps()) {
    const auto pic = loadPicture(b.bitmapname, nullptr);
    ASSERT_TRUE(pic) << b.bitmapname;
    const auto& units = shownUnits(b.bitmapname);
    EXPECT_FALSE(units.empty()) << b.bitmapname;
    for (int unit : units) {
      const int ux = ((unit - 1) % b.dimx) * b.unitsize.w,
                uy = ((unit - 1) / b.dimx) * b.unitsize.h;
      int drawn = 0;
      for (int y = 0; y < b.unitsize.h; ++y)
        for (int x = 0; x < b.unitsize.w; ++x) drawn += pic->at(ux + x, uy + y) != kMagenta;
      EXPECT_GE(drawn, 6) << b.bitmapname << " unit " << unit << " is (nearly) empty";
    }
  }
}

TEST(Bitmaps, FilesBesideTheProgramEqualTheEmbeddedOnes) {
  // The tests run in the build folder, where the program is.
  const char* dir = std::getenv("VESK_BINARY_DIR");
  for (const auto& b : AllGameBitmaps()) {
    std::ifstream in(std::string(dir ? dir : ".") + "/" + b.bitmapname, std::ios::binary);
    ASSERT_TRUE(in) << b.bitmapname << " is not beside the program";
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    const auto embedded = embeddedFile(b.bitmapname);
    EXPECT_TRUE(std::equal(file.begin(), file.end(), embedded.begin(), embedded.end()))
        << b.bitmapname;
  }
}

// Nothing is filled behind a background: a key pixel in tiles 1 to 10 would
// show whatever the previous frame left there.
TEST(Backgrounds, TilesOneToTenNeverHoldTheKeyColour) {
  for (const char* name : {"BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"}) {
    const auto pic = loadPicture(name, nullptr);
    ASSERT_TRUE(pic) << name;
    const uint16_t key = pic->at(160, 104);
    for (int tile = 1; tile <= 10; ++tile) {
      const int tx = ((tile - 1) % 4) * 80, ty = ((tile - 1) / 4) * 52;
      int keyed = 0;
      for (int y = 0; y < 52; ++y)
        for (int x = 0; x < 80; ++x) keyed += pic->at(tx + x, ty + y) == key;
      EXPECT_EQ(keyed, 0) << name << " tile " << tile;
    }
  }
}

// The two strips wrap: the last tile of each meets its first without a seam.
TEST(Backgrounds, StripsWrapWithoutASeam) {
  for (const char* name : {"BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"}) {
    const auto pic = loadPicture(name, nullptr);
    ASSERT_TRUE(pic) << name;
    auto differing = [&](int xa, int ya, int xb, int yb) {
      int n = 0;
      for (int y = 0; y < 52; ++y) n += pic->at(xa, ya + y) != pic->at(xb, yb + y);
      return n;
    };
    // Tiles in reading order: 1-4 on the top row, 5-8 in the middle, 9-12 below.
    EXPECT_LE(differing(79, 52, 80, 0), 12) << name << " tile 5 -> tile 2";
    EXPECT_LE(differing(319, 0, 0, 52), 12) << name << " tile 4 -> tile 5";
    EXPECT_LE(differing(79, 104, 80, 52), 12) << name << " tile 9 -> tile 6";
    EXPECT_LE(differing(319, 52, 0, 104), 12) << name << " tile 8 -> tile 9";
  }
}

// The hero's feet rest on the bottom row in every pose on the ground or in
// the air, so frames line up and the character does not hop between them.
TEST(MainChar, FeetOnTheBottomRow) {
  const auto pic = loadPicture("MainChar.bmp", nullptr);
  ASSERT_TRUE(pic);
  for (int frame : {1, 2, 3, 4, 5, 7}) {
    int feet = 0;
    for (int x = 0; x < 24; ++x) feet += pic->at((frame - 1) * 24 + x, 33) != kMagenta;
    EXPECT_GE(feet, 4) << "frame " << frame;
  }
}

// A tree front is drawn over the crown's top row in front of the hero; the
// maps put any of the three fronts over any of the crown's middle top tiles
// (all Level1 trees use the middle one), so wherever a front shows a pixel
// it must repeat the crown tile beneath.
TEST(TreeFront, MatchesEachCrownTileItMayStandOn) {
  const auto fronts = loadPicture("TreeFront.bmp", nullptr);
  const auto tiles = loadPicture("Qx.bmp", nullptr);
  ASSERT_TRUE(fronts && tiles);
  for (int unit : {4, 5, 6})
    for (int tile : {3, 4, 52, 5}) {
      const int tx = ((tile - 1) % 16) * 20, ty = ((tile - 1) / 16) * 16;
      int shown = 0, differ = 0;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 20; ++x) {
          const uint16_t f = fronts->at((unit - 1) * 20 + x, 16 + y);
          if (f == kMagenta) continue;
          ++shown;
          differ += f != tiles->at(tx + x, ty + y);
        }
      EXPECT_GE(shown, 100) << "unit " << unit << " hides too little";
      EXPECT_EQ(differ, 0) << "unit " << unit << " over tile " << tile;
    }
}

// The game compares colours in 16 bits: no colour of the pictures' palette
// may fall onto the key colour there and turn into a hole.
TEST(Palette, NoColourFallsOntoTheKeyIn16Bits) {
  for (size_t i = 1; i < gen::kPalette.size(); ++i) {
    const auto& c = gen::kPalette[i];
    EXPECT_NE(Rgb565(c.r, c.g, c.b), kMagenta) << "colour '" << c.code << "'";
  }
}

}  // namespace
}  // namespace vesk::test

#include <gtest/gtest.h>

#include "platform/SdlFonts.h"

namespace vesk::test {
namespace {

TEST(FindFontFile, FamiliesResolveToInstalledFaces) {
  const FontFile arial = FindFontFile("Arial", true, false);
  EXPECT_NE(arial.path.find("LiberationSans-Bold"), std::string::npos) << arial.path;
  EXPECT_TRUE(arial.bold);
  const FontFile roman = FindFontFile("Roman", true, true);
  EXPECT_NE(roman.path.find("Serif"), std::string::npos) << roman.path;
  EXPECT_FALSE(FindFontFile("No Such Family", false, false).path.empty());
}

TEST(SdlFonts, TextFitsTheCellHeightAndStaysInsideItsBox) {
  SdlFonts fonts;
  auto font = fonts.create("Arial", 14, true, false);
  ASSERT_NE(font, nullptr);
  const TextSize size = font->measure("Lives 3");
  EXPECT_LE(size.height, 14);
  EXPECT_GE(size.height, 12);
  EXPECT_GT(size.width, 20);
  EXPECT_LT(size.width, 80);

  Surface16 target(100, 40);
  const Rect clip{0, 0, 100, 30};
  font->draw(target, clip, 10, 5, "Lives 3", {255, 255, 255});
  int lit = 0;
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      if (target.at(x, y) == 0) continue;
      ++lit;
      EXPECT_TRUE(x >= 10 && x < 10 + size.width && y >= 5 && y < 5 + size.height) << x << "," << y;
    }
  EXPECT_GT(lit, 20);

  // Drawn half off the clip rectangle: nothing lands outside it.
  Surface16 clipped(100, 40);
  font->draw(clipped, clip, 80, 25, "Lives 3", {255, 255, 255});
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 100; ++x) {
      if (y >= 30) {
        EXPECT_EQ(clipped.at(x, y), 0) << x << "," << y;
      }
    }
}

TEST(SdlFonts, TheTitleFontFitsItsCell) {
  SdlFonts fonts;
  auto font = fonts.create("Roman", 31, true, true);
  ASSERT_NE(font, nullptr);
  const TextSize size = font->measure("VESKAROO!");
  EXPECT_LE(size.height, 31);
  EXPECT_GE(size.height, 27);
  EXPECT_EQ(fonts.create("Arial", 0, false, false), nullptr);
}

}  // namespace
}  // namespace vesk::test

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/BmpLoader.h"

namespace vesk {
namespace {

using namespace fixtures;

// 24-bit pixel value (blue low) made from a position, for checking orientation.
uint32_t Colour(int x, int y) { return static_cast<uint32_t>((x * 40) << 16 | (y * 60) << 8 | 0x18); }

TEST(LoadBmp, TwentyFourBitsKeepsOrientationAndConvertsTo565) {
  const Bytes file = MakeBmp(5, 3, 24, Colour);
  const BmpResult r = LoadBmp(file, "t.bmp");
  ASSERT_TRUE(r.picture) << r.error;
  ASSERT_EQ(r.picture->width(), 5);
  ASSERT_EQ(r.picture->height(), 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const uint32_t c = Colour(x, y);
      EXPECT_EQ(r.picture->at(x, y), Rgb565((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF)) << x << "," << y;
    }
}

TEST(LoadBmp, PalettedPicturesOfEightAndFourBits) {
  const std::vector<Bgr> palette{{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 0, 255}, {0, 255, 0}};
  const auto index = [](int x, int y) { return static_cast<uint32_t>((x + y) % 5); };
  for (int bits : {8, 4}) {
    const BmpResult r = LoadBmp(MakeBmp(7, 2, bits, index, palette), "p.bmp");
    ASSERT_TRUE(r.picture) << bits << ": " << r.error;
    EXPECT_EQ(r.picture->at(0, 0), 0x0000) << bits;
    EXPECT_EQ(r.picture->at(1, 0), 0xFFFF) << bits;
    EXPECT_EQ(r.picture->at(1, 1), 0xF800) << bits;  // red
    EXPECT_EQ(r.picture->at(3, 0), 0xF81F) << bits;  // magenta
    EXPECT_EQ(r.picture->at(6, 1), 0xF800) << bits;
    EXPECT_EQ(r.picture->at(5, 0), 0x0000) << bits;
  }
}

TEST(LoadBmp, BareDibAsResourcesHoldThem) {
  const std::vector<Bgr> palette{{0, 0, 0}, {255, 255, 255}};
  const BmpResult r = LoadBmp(MakeBmp(3, 2, 8, [](int x, int) { return x == 1 ? 1u : 0u; }, palette, false), "dib");
  ASSERT_TRUE(r.picture) << r.error;
  EXPECT_EQ(r.picture->at(1, 1), 0xFFFF);
  EXPECT_EQ(r.picture->at(2, 1), 0x0000);

  const BmpResult t = LoadBmp(MakeBmp(3, 2, 24, Colour, {}, false), "dib24");
  ASSERT_TRUE(t.picture) << t.error;
  EXPECT_EQ(t.picture->at(2, 1), Rgb565(80, 60, 0x18));
}

TEST(LoadBmp, BrokenFilesAreRefusedByName) {
  const Bytes good = MakeBmp(4, 4, 24, Colour);
  Bytes truncated(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() - 10));
  Bytes badMagic = good;
  badMagic[0] = 'X';
  Bytes huge = good;
  huge[18] = 0xFF;
  huge[19] = 0xFF;
  huge[20] = 0xFF;
  huge[21] = 0x00;  // width 16 million
  Bytes headerPastEnd = good;
  headerPastEnd[14] = 0xF0;
  headerPastEnd[15] = 0xFF;
  Bytes noPixels = good;
  for (int i = 18; i < 22; ++i) noPixels[static_cast<size_t>(i)] = 0;
  Bytes badDepth = good;
  badDepth[28] = 7;
  const std::vector<std::pair<const char*, Bytes>> cases{
      {"empty", {}},           {"truncated", truncated},         {"bad magic", badMagic},
      {"huge", huge},          {"header past end", headerPastEnd}, {"no pixels", noPixels},
      {"bad depth", badDepth}, {"header only", Bytes(good.begin(), good.begin() + 20)}};
  for (const auto& [what, bytes] : cases) {
    const BmpResult r = LoadBmp(bytes, "Broken.bmp");
    EXPECT_FALSE(r.picture) << what;
    EXPECT_NE(r.error.find("\"Broken.bmp\""), std::string::npos) << what << ": " << r.error;
  }
}

}  // namespace
}  // namespace vesk

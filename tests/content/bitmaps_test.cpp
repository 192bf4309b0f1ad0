// The picture list that the generated picture files are checked against.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/content/SpriteTable.h"

namespace vesk::test {
namespace {

// Picture sizes in pixels and transparent pixels, per file.
struct PictureFacts {
  Size pixels;
  Point2 transparent;
};

const std::map<std::string, PictureFacts>& expectedPictures() {
  static const std::map<std::string, PictureFacts> facts{
      {"Qx.bmp", {{320, 256}, {0, 0}}},          {"BackGr1.bmp", {{320, 156}, {160, 104}}},
      {"BackGr2.bmp", {{320, 156}, {160, 104}}}, {"BackGr3.bmp", {{320, 156}, {160, 104}}},
      {"MainChar.bmp", {{192, 34}, {0, 0}}},     {"Bees.bmp", {{60, 20}, {0, 0}}},
      {"Enemies.bmp", {{96, 18}, {0, 0}}},       {"Hoppers.bmp", {{40, 24}, {0, 0}}},
      {"Items.bmp", {{280, 32}, {0, 0}}},        {"Clouds.bmp", {{320, 24}, {0, 0}}},
      {"Ending.bmp", {{288, 26}, {0, 0}}},       {"TreeFront.bmp", {{180, 32}, {0, 0}}},
      {"LogsPart.bmp", {{12, 8}, {0, 0}}},       {"Status.bmp", {{72, 12}, {0, 0}}},
      {"Water.bmp", {{200, 28}, {0, 0}}},        {"Flash.bmp", {{120, 18}, {0, 0}}},
  };
  return facts;
}

TEST(Bitmaps, EveryPictureOnceWithItsSizeAndTransparentPixel) {
  std::map<std::string, int> seen;
  for (const GameBitmap& bitmap : AllGameBitmaps()) {
    SCOPED_TRACE(bitmap.bitmapname);
    ++seen[bitmap.bitmapname];
    const auto found = expectedPictures().find(bitmap.bitmapname);
    ASSERT_NE(found, expectedPictures().end());
    const PictureFacts& facts = found->second;
    EXPECT_EQ((Size{bitmap.unitsize.w * bitmap.dimx, bitmap.unitsize.h * bitmap.dimy}),
              facts.pixels);
    ASSERT_TRUE(bitmap.transparent.has_value());
    EXPECT_EQ(*bitmap.transparent, facts.transparent);
  }
  EXPECT_EQ(seen.size(), expectedPictures().size());
  for (const auto& [name, count] : seen) EXPECT_EQ(count, 1) << name;
}

// The engine shares pictures by name: every record the catalogue gives one
// name must be the same record, and it must be in the checked list.
TEST(Bitmaps, EverySpriteAndLayerNamesAListedPicture) {
  std::map<std::string, GameBitmap> listed;
  for (const GameBitmap& bitmap : AllGameBitmaps()) listed.emplace(bitmap.bitmapname, bitmap);
  auto check = [&](const GameBitmap& bitmap, const std::string& user) {
    const auto found = listed.find(bitmap.bitmapname);
    ASSERT_NE(found, listed.end()) << user;
    EXPECT_EQ(found->second, bitmap) << user;
  };
  for (const auto& [name, sprite] : allSprites()) check(sprite->bitmap, name);
  check(BackGr1Map1Layer().bitmap, "BackGr1Map1Layer");
  check(BackGr2Map1Layer().bitmap, "BackGr2Map1Layer");
  check(BackGr3Map1Layer().bitmap, "BackGr3Map1Layer");
}

}  // namespace
}  // namespace vesk::test

// levelshot's core on the real content: Level1 played for a few frames from a
// view position that is neither a multiple of a tile nor of three, and pixels
// of the picture checked against the game's own pictures at the places where
// the layers' rules put them: the background a third of the view away, the
// tile layer at the view, its keyed pixels showing the background through.
#include "tools/levelshot/LevelShot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
// (after the runtime's headers, which LevelShot.h brings first)
#include "content/maps/QxLevel1.h"
#include "platform/BmpLoader.h"
#include "platform/GameFiles.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::test {
namespace {

constexpr int32_t Width = 320, Height = 240;

// The pictures the build generated, as a resource table (the test program
// does not embed them).
struct GeneratedPictures {
  std::vector<std::string> names{"Qx.bmp", "BackGr1.bmp", "BackGr2.bmp", "BackGr3.bmp"};
  std::vector<std::vector<uint8_t>> bytes;
  std::vector<Resource> table;

  GeneratedPictures() {
    const char* dir = std::getenv("VESK_BINARY_DIR");
    const std::filesystem::path assets =
        std::filesystem::path(dir != nullptr ? dir : ".") / "assets";
    for (const std::string& name : names)
      bytes.push_back(ReadWholeFile(assets / name).value_or(std::vector<uint8_t>{}));
    for (size_t i = 0; i < names.size(); ++i) table.push_back({names[i], bytes[i]});
  }
  Surface16 picture(const std::string& name) const {
    for (const Resource& r : table)
      if (r.name == name) return LoadBmp(r.data, name).picture.value_or(Surface16());
    return {};
  }
};

// The pixel a layer shows at layer position (lx, ly): the tile of its map
// cell (the map repeating), or nothing for an empty cell. The content's maps
// hold no sequence cells and no mirror codes, so a cell is a tile number.
struct TileGrid {
  const Surface16& picture;
  const MapRows& map;
  int32_t unitw, unith;

  int32_t cell(int32_t lx, int32_t ly) const {
    const auto row = static_cast<size_t>((ly / unith) % mapHeight(map));
    const auto col = static_cast<size_t>((lx / unitw) % mapWidth(map));
    return map[row][col];
  }
  std::optional<uint16_t> at(int32_t lx, int32_t ly) const {
    const int32_t v = cell(lx, ly);
    if (v < 1) return std::nullopt;
    const int32_t columns = picture.width() / unitw;
    const int32_t tile = v - 1;
    return picture.at(tile % columns * unitw + lx % unitw, tile / columns * unith + ly % unith);
  }
};

TEST(LevelShot, DrawsLevel1WithTheBackgroundAtAThirdOfTheViewBehindItsTiles) {
  const Watchdog watchdog;  // the level plays on the runtime's threads
  const GeneratedPictures files;
  for (size_t i = 0; i < files.names.size(); ++i)
    ASSERT_FALSE(files.bytes[i].empty()) << files.names[i];
  const Surface16 qx = files.picture("Qx.bmp");
  const Surface16 back = files.picture("BackGr1.bmp");
  ASSERT_EQ(qx.width(), 320);
  ASSERT_EQ(back.width(), 320);

  const levelshot::LevelPicture* level = levelshot::findLevelPicture("Level1");
  ASSERT_NE(level, nullptr);
  const Point2 view{601, 273};  // inside Level1's 3180 x 544 pixels less the game area
  const std::optional<Surface16> shot = levelshot::shootLevel(*level, view, 3, files.table);
  ASSERT_TRUE(shot.has_value());
  ASSERT_EQ(shot->width(), Width);
  ASSERT_EQ(shot->height(), Height);

  // The grid reads plain tile numbers only (no sequence ids, no mirror codes).
  for (const MapRow& row : QxLevel1Map())
    for (int32_t v : row) ASSERT_TRUE(v >= 0 && v <= 256) << "tile cell " << v;
  const TileGrid tiles{qx, QxLevel1Map(), 20, 16};
  const TileGrid background{back, BackGr1Map1(), 80, 52};
  const uint16_t tileKey = qx.at(0, 0);        // the tile set is keyed at its origin
  const Point2 third{view.x / 3, view.y / 3};  // (200, 91)

  // Every pixel by what should show there: the background where the tile
  // cell is empty or the tile's pixel is keyed, else the tile's pixel.
  const auto backAt = [&](int32_t x, int32_t y) {
    return *background.at(third.x + x, third.y + y);
  };
  struct Kind {
    const char* what;
    int32_t checked = 0, wrong = 0;
    void check(uint16_t got, uint16_t expected, int32_t x, int32_t y) {
      ++checked;
      if (got != expected && ++wrong <= 3)
        ADD_FAILURE() << what << " at (" << x << ", " << y << "): " << got << " instead of "
                      << expected;
    }
  };
  Kind empty{"background through an empty tile cell"}, opaque{"opaque tile pixel"},
      keyed{"background through a keyed tile pixel"};
  int32_t parallax = 0;  // background pixels unlike the background at the view itself
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const std::optional<uint16_t> tile = tiles.at(view.x + x, view.y + y);
      if (!tile) {
        empty.check(shot->at(x, y), backAt(x, y), x, y);
        parallax += backAt(x, y) != *background.at(view.x + x, view.y + y);
      } else if (*tile == tileKey) {
        keyed.check(shot->at(x, y), backAt(x, y), x, y);
      } else {
        opaque.check(shot->at(x, y), *tile, x, y);
      }
    }
  for (const Kind* kind : {&empty, &opaque, &keyed}) {
    EXPECT_GT(kind->checked, 100) << kind->what << ": too few in view to tell";
    EXPECT_EQ(kind->wrong, 0) << kind->what;
  }
  // The view shows background scenery, not only flat sky, so a background
  // at any other position than a third of the view would be seen.
  EXPECT_GT(parallax, 1000);
}

TEST(LevelShot, NamesTheFiveLevelsWithTheirBackgrounds) {
  const struct {
    const char* level;
    const char* background;
  } cases[] = {{"Title", "BackGr3.bmp"},
               {"Level0", "BackGr1.bmp"},
               {"Level0b", "BackGr2.bmp"},
               {"Level1", "BackGr1.bmp"},
               {"Level2", "BackGr2.bmp"}};
  for (const auto& c : cases) {
    const levelshot::LevelPicture* level = levelshot::findLevelPicture(c.level);
    ASSERT_NE(level, nullptr) << c.level;
    EXPECT_EQ(level->background().bitmap.bitmapname, c.background) << c.level;
    EXPECT_EQ(level->tiles().bitmap.bitmapname, "Qx.bmp") << c.level;
    EXPECT_EQ(level->tiles().layermap.size(), level->boundmap().map.size()) << c.level;
  }
  EXPECT_EQ(levelshot::findLevelPicture("level1"), nullptr);
  EXPECT_EQ(levelshot::findLevelPicture("Level3"), nullptr);
}

}  // namespace
}  // namespace vesk::test

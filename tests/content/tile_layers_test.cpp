// Each level's tile layer: its level's tile map on the tile set, the tile
// sequences, and the view as its position.
#include <gtest/gtest.h>

#include <string>

#include "content/maps/QxLevel0.h"
#include "content/maps/QxLevel0b.h"
#include "content/maps/QxLevel1.h"
#include "content/maps/QxLevel2.h"
#include "content/maps/QxTitle.h"
#include "tests/content/SpriteTable.h"

namespace vesk::test {
namespace {

struct TileLayerCase {
  std::string name;
  const Layer* layer;
  const MapRows* map;
  int32_t rows;
  int32_t columns;
};

std::vector<TileLayerCase> tileLayers() {
  return {
      {"QxTitleLayer", &QxTitleLayer(), &QxTitleMap(), 26, 16},
      {"QxLevel1Layer", &QxLevel1Layer(), &QxLevel1Map(), 34, 159},
      {"QxLevel2Layer", &QxLevel2Layer(), &QxLevel2Map(), 33, 159},
      {"QxLevel0Layer", &QxLevel0Layer(), &QxLevel0Map(), 34, 159},
      {"QxLevel0bLayer", &QxLevel0bLayer(), &QxLevel0bMap(), 34, 159},
  };
}

TEST(TileLayers, EachCarriesItsLevelsMapOnTheTileSet) {
  for (const auto& [name, layer, map, rows, columns] : tileLayers()) {
    SCOPED_TRACE(name);
    EXPECT_EQ(layer->bitmap, QxBitmap());
    EXPECT_EQ(layer->layermap, *map);
    EXPECT_EQ(mapHeight(layer->layermap), rows);
    EXPECT_EQ(mapWidth(layer->layermap), columns);
    EXPECT_EQ(layer->sequences, QxSequences());
    ASSERT_TRUE(layer->movement);
    for (const Point2 view : {Point2{0, 176}, Point2{2860, 304}, Point2{17, 5}}) {
      EXPECT_EQ(layer->movement(view, 0), view);
      EXPECT_EQ(layer->movement(view, 4711), view);
    }
  }
}

// Every cell is empty, a tile of the tile set (a mirror code at most 3), or
// the id of one of the layer's sequences.
TEST(TileLayers, EveryCellDrawsSomethingTheLayerHas) {
  for (const auto& [name, layer, map, rows, columns] : tileLayers()) {
    SCOPED_TRACE(name);
    for (const MapRow& row : layer->layermap) {
      ASSERT_EQ(static_cast<int32_t>(row.size()), columns);
      for (const int32_t cell : row) {
        if (cell > 0) {
          EXPECT_LE(decodeFrame(QxBitmap(), cell).mirror, 3) << cell;
        } else if (cell < 0) {
          bool known = false;
          for (const auto& [id, pairs] : layer->sequences) known = known || id == cell;
          EXPECT_TRUE(known) << cell;
        }
      }
    }
  }
}

}  // namespace
}  // namespace vesk::test

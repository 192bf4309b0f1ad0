#include <gtest/gtest.h>

#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

// Tiles of 20 x 16 in a bitmap of 2 x 2 tiles, each pixel coded by its position.
constexpr int32_t TW = 20, TH = 16, Tiles = 4;

struct LayerWorld : DeviceWorld {
  LayerWorld() : DeviceWorld({{"Tiles.bmp", CodedBmp(2 * TW, 2 * TH)}}) {
    Open();
    EXPECT_EQ(Bitmap("Tiles.bmp", 2 * TW, 2 * TH, TW, TH), 1);
  }
  // A layer of key 1 with the given cells, drawn at (x, y) on a cleared back buffer.
  void Draw(const std::vector<int32_t>& cells, int32_t width, int32_t height, int32_t x,
            int32_t y) {
    state().devices.layers.clear();
    ASSERT_EQ(rt().WinInitLayer(1, 1, PackCells(cells), width, height, 1, 0).result, ResultOk);
    back().fill(0);
    backend->DrawLayer(state().devices.layers[0], x, y);
  }
  // The code of pixel (x, y) of tile t (0-based) of the bitmap.
  static uint16_t TilePixel(int32_t t, int32_t x, int32_t y) {
    return Code((t % 2) * TW + x, (t / 2) * TH + y);
  }
};

TEST(Layers, PartialFirstRowAndColumnAndCutLastOnes) {
  LayerWorld w;
  // Map cell (c, r) shows tile (c + r) % 4 + 1.
  std::vector<int32_t> cells;
  for (int r = 0; r < 20; ++r)
    for (int c = 0; c < 20; ++c) cells.push_back((c + r) % Tiles + 1);
  w.Draw(cells, 20, 20, 25, 10);
  const Surface16& b = w.back();
  // The first column shows the right 15 pixels of map column 1, the first row
  // the bottom 6 of row 0.
  EXPECT_EQ(b.at(0, 0), LayerWorld::TilePixel(1, 5, 10));
  EXPECT_EQ(b.at(14, 5), LayerWorld::TilePixel(1, 19, 15));
  EXPECT_EQ(b.at(15, 5), LayerWorld::TilePixel(2, 0, 15));
  EXPECT_EQ(b.at(15, 6), LayerWorld::TilePixel(3, 0, 0));
  // The last column is 5 pixels wide: 320 = 15 + 15 x 20 + 5; map column 17.
  EXPECT_EQ(b.at(315, 6), LayerWorld::TilePixel((17 + 1) % Tiles, 0, 0));
  EXPECT_EQ(b.at(319, 6), LayerWorld::TilePixel((17 + 1) % Tiles, 4, 0));
  // The last row: 240 = 6 + 14 x 16 + 10, map row 15.
  EXPECT_EQ(b.at(15, 239), LayerWorld::TilePixel((2 + 15) % Tiles, 0, 9));
}

TEST(Layers, MapRepeatsInBothDirections) {
  LayerWorld w;
  std::vector<int32_t> cells;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 7; ++c) cells.push_back((c * 3 + r) % Tiles + 1);
  w.Draw(cells, 7, 4, 0, 0);
  const std::vector<uint16_t> atZero = w.back().pixels();
  w.Draw(cells, 7, 4, 7 * TW, 4 * TH);
  EXPECT_EQ(w.back().pixels(), atZero);
  // Left of and above the map's origin the repeated map shows, never memory outside it.
  w.Draw(cells, 7, 4, 7 * TW - 3, 4 * TH - 2);
  const std::vector<uint16_t> inside = w.back().pixels();
  w.Draw(cells, 7, 4, -3, -2);
  EXPECT_EQ(w.back().pixels(), inside);
}

TEST(Layers, MirroredTilesShowTheMirroredPicturesVisiblePart) {
  LayerWorld w;
  const std::vector<std::pair<int32_t, std::pair<int32_t, int32_t>>> cases{
      // cell value -> source pixel of tile 0 shown at game-area (0, 0) with the layer at (5, 3)
      {1, {5, 3}},                       // plain: the tile from (5, 3)
      {1 + Tiles, {TW - 1 - 5, 3}},      // left-right
      {1 + 2 * Tiles, {5, TH - 1 - 3}},  // up-down
      {1 + 3 * Tiles, {TW - 1 - 5, TH - 1 - 3}},
  };
  for (const auto& [cell, pixel] : cases) {
    w.Draw({cell}, 1, 1, 5, 3);
    EXPECT_EQ(w.back().at(0, 0), LayerWorld::TilePixel(0, pixel.first, pixel.second)) << cell;
    // the next repeat starts with the tile's first shown column again
    const int32_t x = TW - 5;
    const int32_t sx = cell == 1 + Tiles || cell == 1 + 3 * Tiles ? TW - 1 : 0;
    EXPECT_EQ(w.back().at(x, 0), LayerWorld::TilePixel(0, sx, pixel.second)) << cell;
  }
}

TEST(Layers, EmptyCellsAndSequencesAndKeys) {
  LayerWorld w;
  ASSERT_EQ(w.rt().WinInitTileSequence(1, -1, Pairs({{2, 5}}), 0).result, ResultOk);
  Internals(w.rt()).AdvanceTileSequences();
  ASSERT_EQ(w.rt().WinSetTransparentColor(1, 0, 0, 0).result, ResultOk);  // tile 1's first pixel
  w.Draw({0, -1, 1, -7}, 4, 1, 0, 0);
  const Surface16& b = w.back();
  EXPECT_EQ(b.at(3, 3), 0);                                    // empty
  EXPECT_EQ(b.at(TW + 3, 3), LayerWorld::TilePixel(1, 3, 3));  // the sequence's tile 2
  EXPECT_EQ(b.at(2 * TW, 0), 0);                               // keyed pixel of tile 1
  EXPECT_EQ(b.at(2 * TW + 1, 0), LayerWorld::TilePixel(0, 1, 0));
  EXPECT_EQ(b.at(3 * TW + 3, 3), 0);  // a sequence that does not exist
}

TEST(Layers, InitAndClearResults) {
  LayerWorld w;
  Runtime& rt = w.rt();
  const CountedString two = PackCells({1, 2});
  EXPECT_EQ(rt.WinInitLayer(4, 1, two, 2, 1, 1, 6), (WinResult{ResultOk, 6}));
  EXPECT_EQ(rt.WinInitLayer(4, 1, PackCells({3}), 1, 1, 1, 0).result, ResultBadLayerId);
  EXPECT_EQ(w.state().devices.layers[0].tiles, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(rt.WinInitLayer(5, 9, two, 2, 1, 1, 0).result, ResultBadBitmapId);
  testing::internal::CaptureStderr();
  // The map is smaller than stated.
  EXPECT_EQ(rt.WinInitLayer(6, 1, two, 2, 2, 1, 0).result, ResultNotFound);
  EXPECT_EQ(rt.WinInitLayer(7, 1, {}, 0, 0, 1, 0).result, ResultNotFound);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("layer 6"), std::string::npos);
  EXPECT_EQ(rt.WinClearLayer(4, 0).result, ResultOk);
  EXPECT_EQ(rt.WinClearLayer(4, 0).result, ResultBadLayerId);
  EXPECT_TRUE(w.state().devices.layers.empty());
}

}  // namespace
}  // namespace vesk::test

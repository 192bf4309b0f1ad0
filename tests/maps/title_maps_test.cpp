// The title's maps against the layout they describe: built here again from
// that description (frame, tree, block, ground; sides and object cells) and
// compared cell for cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/maps/QxTitle.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::test {
namespace {
// This map's helpers take the names that the other maps' take: the test files
// of a folder compile together, a few to a unit.
namespace title {

constexpr int32_t Cols = 16;
constexpr int32_t Rows = 26;

MapRows emptyGrid() { return MapRows(Rows, MapRow(Cols, 0)); }

void put(MapRows& m, int32_t c, int32_t r, int32_t v) {
  m[static_cast<size_t>(r)][static_cast<size_t>(c)] = v;
}

MapRows expectedTiles() {
  MapRows m = emptyGrid();
  // The frame: tile 1 along row 11 and down columns 0 and 15 to row 22.
  for (int32_t c = 0; c < Cols; ++c) put(m, c, 11, 1);
  for (int32_t r = 12; r <= 22; ++r) {
    put(m, 0, r, 1);
    put(m, 15, r, 1);
  }
  // The tree: 2..31 in reading order over rows 13-18, columns 9-13, then 32-34, trunk 35.
  for (int32_t t = 2; t <= 31; ++t) put(m, 9 + (t - 2) % 5, 13 + (t - 2) / 5, t);
  for (int32_t t = 32; t <= 34; ++t) put(m, 9 + t - 32, 19, t);
  for (int32_t r = 20; r <= 22; ++r) put(m, 11, r, 35);
  // The block.
  for (int32_t k = 0; k < 3; ++k) {
    put(m, 4 + k, 21, 36 + k);
    put(m, 4 + k, 22, 39 + k);
  }
  // The ground.
  for (int32_t c = 0; c < Cols; ++c) {
    put(m, c, 23, (c == 0 || c == 15) ? 42 : (c == 5 || c >= 7) ? 44 : 43);
    int32_t t24 = 46;
    if (c == 0 || c == 15) t24 = 45;
    if (c == 4 || c == 11) t24 = 47;
    if (c == 5 || c == 13) t24 = 48;
    put(m, c, 24, t24);
    put(m, c, 25, 45);
  }
  return m;
}

struct Placed {
  int32_t code;
  int32_t col;
  int32_t row;
  int32_t x;
  int32_t y;
};

const Placed kTitleObjects[] = {
    {16, 10, 12, 200, 192}, {27, 10, 13, 200, 208},  {27, 11, 13, 220, 208}, {27, 12, 13, 240, 208},
    {18, 4, 14, 80, 224},   {240, 7, 15, 140, 240},  {17, 2, 17, 40, 272},   {21, 5, 17, 100, 272},
    {18, 10, 20, 200, 320}, {192, 13, 22, 260, 352},
};

MapRows expectedBounds() {
  MapRows m = emptyGrid();
  for (int32_t c = 0; c < Cols; ++c) {
    put(m, c, 11, 15);
    put(m, c, 25, 15);
    put(m, c, 23, 1);
  }
  for (int32_t r = 12; r <= 24; ++r) {
    if (r == 23) continue;
    put(m, 0, r, 15);
    put(m, 15, r, 15);
  }
  for (int32_t c = 10; c <= 12; ++c) put(m, c, 14, 1);
  put(m, 5, 21, 1);
  put(m, 4, 21, 3);
  put(m, 6, 21, 9);
  put(m, 4, 22, 2);
  put(m, 6, 22, 8);
  for (const auto& o : kTitleObjects) put(m, o.col, o.row, boundCell(o.code));
  return m;
}

TEST(TitleMaps, GridIs16By26WithEveryCellStored) {
  for (const MapRows* rows : {&QxTitleMap(), &QxTitleBounds()}) {
    ASSERT_EQ(mapHeight(*rows), Rows);
    for (const auto& row : *rows) EXPECT_EQ(static_cast<int32_t>(row.size()), Cols);
  }
  EXPECT_EQ(mapHeight(QxTitleBounds()) * 16, 416);
  EXPECT_EQ(mapHeight(QxTitleBounds()) * 16 - 240, 176);  // the view's lowest position
}

TEST(TitleMaps, BoundMapRecord) {
  const BoundMap& b = QxTitleBoundMap();
  EXPECT_EQ(b.map, QxTitleBounds());
  EXPECT_EQ(b.blocksize, (Size{20, 16}));
  EXPECT_EQ(b.firstobjectcode, 16);
  EXPECT_EQ(b.marginx, 1);
  EXPECT_EQ(b.marginy, 1);
  EXPECT_EQ(&QxTitleBoundMap(), &QxTitleBoundMap());  // built once
}

TEST(TitleMaps, TileMapShowsFrameTreeBlockAndGround) {
  const MapRows expected = expectedTiles();
  const MapRows& actual = QxTitleMap();
  for (int32_t r = 0; r < Rows; ++r) {
    EXPECT_EQ(actual[static_cast<size_t>(r)], expected[static_cast<size_t>(r)]) << "row " << r;
  }
}

TEST(TitleMaps, BoundMapHoldsTheListedSidesAndObjects) {
  const MapRows expected = expectedBounds();
  const MapRows& actual = QxTitleBounds();
  for (int32_t r = 0; r < Rows; ++r) {
    EXPECT_EQ(actual[static_cast<size_t>(r)], expected[static_cast<size_t>(r)]) << "row " << r;
  }
}

TEST(TitleMaps, ObjectCellsAtTheirCorners) {
  for (const auto& o : kTitleObjects) {
    EXPECT_EQ(boundCode(cellAt(QxTitleBounds(), o.col, o.row)), o.code);
    EXPECT_EQ(boundSides(cellAt(QxTitleBounds(), o.col, o.row)), 0);
    EXPECT_EQ(o.col * 20, o.x);
    EXPECT_EQ(o.row * 16, o.y);
    EXPECT_EQ(subcodeAt(QxTitleBounds(), o.col, o.row), 0) << o.col << "," << o.row;
    // Every object cell lies in the rows the title opens on.
    EXPECT_GE(o.row, 11);
  }
}

TEST(TitleMaps, EveryCodeButTheTreesNamesATypeOfTheTitleLevel) {
  // The title level's object types: the title's main character, the items and the log.
  const std::set<int32_t> titleObjects{240, 18, 19, 16, 17, 192, 21};
  int32_t treeCells = 0;
  for (const auto& row : QxTitleBounds()) {
    for (int32_t v : row) {
      const int32_t code = boundCode(v);
      if (code == 27) {
        ++treeCells;
      } else if (code != 0) {
        EXPECT_EQ(titleObjects.count(code), 1u) << code;
      }
    }
  }
  EXPECT_EQ(treeCells, 3);
}

TEST(TitleMaps, FigureChecks) {
  int32_t maxTile = 0;
  int32_t maxBound = 0;
  int32_t side15 = 0;
  for (const auto& row : QxTitleMap()) {
    for (int32_t v : row) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 48);
      maxTile = std::max(maxTile, v);
    }
  }
  for (const auto& row : QxTitleBounds()) {
    for (int32_t v : row) {
      EXPECT_GE(v, 0);
      EXPECT_FALSE(isSubcodeOrMarker(boundCode(v)));  // no subcodes, no markers
      maxBound = std::max(maxBound, v);
      side15 += v == SideAll ? 1 : 0;
    }
  }
  EXPECT_EQ(maxTile, 48);
  EXPECT_EQ(maxBound, boundCell(240));  // the main character, no side bits
  EXPECT_EQ(side15, 56);
  for (int32_t r = 0; r <= 10; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      EXPECT_EQ(cellAt(QxTitleMap(), c, r), 0);
      EXPECT_EQ(cellAt(QxTitleBounds(), c, r), 0);
    }
  }
  for (int32_t c = 0; c < Cols; ++c) EXPECT_EQ(cellAt(QxTitleBounds(), c, 23), SideTop);
}

}  // namespace title
}  // namespace
}  // namespace vesk::test

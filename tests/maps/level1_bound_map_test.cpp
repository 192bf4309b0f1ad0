// Level1's bound map: its record, its side bits by the rule against the tile
// map with the cells that differ, and every object, subcode and marker cell.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/maps/QxLevel1.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::test {
namespace {
// This map's helpers take the names that the other maps' take: the test files
// of a folder compile together, a few to a unit.
namespace level1_bounds {

// The grid has 159 × 34 = 5406 cells, which CellsByKind splits into 5039 empty, 237 side-only, 24
// small-code and 106 object cells.
constexpr int32_t Cols = 159;
constexpr int32_t Rows = 34;

int32_t boundAt(int32_t c, int32_t r) { return cellAt(QxLevel1Bounds(), c, r, -1); }

// The stored cells of a water object (its surface a floor) and of a lone marker.
constexpr int32_t Water = boundCell(31, SideTop);
// A marker is the bare code 1 with no side bits, the same value a subcode of 1 leaves above its
// object.
constexpr int32_t Marker = boundCell(1);
int32_t tileAt(int32_t c, int32_t r) { return cellAt(QxLevel1Map(), c, r, -1); }

// Formats a cell as "(c, r)" for failure messages.
std::string at(int32_t c, int32_t r) {
  return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

using Cell = std::pair<int32_t, int32_t>;

// ---------------------------------------------------------------- the objects as listed

struct Placement {
  int32_t c;
  int32_t r;
  // Subcode 0 means there is no subcode cell. A nonzero subcode must appear as boundCell(subcode)
  // one row above the object.
  int32_t subcode;
};

struct ObjectRow {
  int32_t code;
  std::vector<Placement> cells;
};

// Places the given columns in row r, each with subcode 0.
std::vector<Placement> rowOf(int32_t r, std::initializer_list<int32_t> cols) {
  std::vector<Placement> v;
  for (int32_t c : cols) v.push_back({c, r, 0});
  return v;
}

const std::vector<ObjectRow>& objects() {
  // The table is built once. The trees make 3 + 9 + 6 + 3 = 21 cells, seven trees of three
  // adjacent columns in ascending order, and EachTreeStandsOnItsCrownsFloor relies on that order.
  static const std::vector<ObjectRow> table = [] {
    std::vector<Placement> trees = rowOf(16, {7, 8, 9});
    for (auto& v : {rowOf(18, {19, 20, 21, 38, 39, 40, 53, 54, 55}),
                    rowOf(17, {82, 83, 84, 116, 117, 118}), rowOf(15, {125, 126, 127})}) {
      trees.insert(trees.end(), v.begin(), v.end());
    }
    std::vector<ObjectRow> t{
        {16, {{2, 18, 0}, {3, 18, 0}, {4, 18, 0}, {65, 10, 0}, {65, 11, 0}, {65, 12, 0}}},
        {17,
         {{37, 16, 0},
          {46, 16, 0},
          {47, 15, 0},
          {48, 14, 0},
          {106, 25, 0},
          {146, 18, 0},
          {147, 17, 0},
          {148, 16, 0},
          {152, 18, 0},
          {153, 17, 0},
          {154, 16, 0}}},
        {19,
         {{7, 15, 1},
          {9, 15, 1},
          {15, 13, 0},
          {15, 15, 1},
          {20, 17, 1},
          {39, 17, 1},
          {75, 23, 0},
          {80, 19, 0},
          {85, 15, 0},
          {88, 21, 1},
          {89, 20, 0},
          {89, 22, 1},
          {90, 10, 0},
          {132, 16, 0},
          {133, 15, 0},
          {134, 14, 0}}},
        {27, trees},
        {31, rowOf(28, {32, 33, 34, 66, 67, 68, 69, 70, 102, 103, 104, 108, 109, 110})},
        {32, {{64, 26, 0}, {65, 21, 0}}},
        {128, {{17, 26, 0}, {27, 21, 0}, {93, 23, 1}}},
        {129,
         {{33, 15, 0},
          {62, 22, 0},
          {67, 18, 0},
          {82, 14, 0},
          {85, 8, 0},
          {92, 12, 0},
          {100, 20, 0},
          {121, 12, 0},
          {122, 20, 0},
          {134, 18, 0}}},
        {130, {{79, 26, 0}, {84, 26, 0}, {105, 25, 0}, {112, 25, 0}}},
        {176,
         {{54, 9, 0},
          {54, 12, 0},
          {54, 15, 0},
          {106, 17, 0},
          {106, 20, 0},
          {106, 23, 0},
          {117, 13, 3}}},
        {192,
         {{48, 26, 1},
          {49, 26, 2},
          {57, 26, 1},
          {58, 26, 1},
          {74, 21, 4},
          {96, 9, 3},
          {98, 26, 1},
          {99, 26, 1},
          {120, 26, 2},
          {126, 24, 4}}},
        {240, {{3, 24, 0}}},
        {254, {{150, 19, 0}}},
    };
    return t;
  }();
  return table;
}

// These five lone markers, together with the 19 nonzero subcodes in objects(), make up the 24
// small-code cells.
const std::vector<Cell> kMarkers{{24, 21}, {29, 21}, {34, 26}, {90, 23}, {98, 23}};

TEST(Level1BoundMap, RecordAndGrid) {
  const BoundMap& b = QxLevel1BoundMap();
  // The record must wrap this exact bounds map with these sizes and margins. The last check shows
  // that two calls return one shared record.
  EXPECT_EQ(b.map, QxLevel1Bounds());
  EXPECT_EQ(b.blocksize, (Size{20, 16}));
  EXPECT_EQ(b.firstobjectcode, 16);
  EXPECT_EQ(b.marginx, 1);
  EXPECT_EQ(b.marginy, 1);
  EXPECT_EQ(mapWidth(b.map), Cols);
  EXPECT_EQ(mapHeight(b.map), Rows);
  EXPECT_TRUE(isRectangular(b.map));
  EXPECT_EQ(&QxLevel1BoundMap(), &QxLevel1BoundMap());
}

TEST(Level1BoundMap, EveryListedObjectWithItsSubcode) {
  std::map<Cell, int32_t> listed;
  for (const auto& row : objects()) {
    for (const auto& p : row.cells) {
      SCOPED_TRACE("code " + std::to_string(row.code) + " at " + at(p.c, p.r));
      listed[{p.c, p.r}] = row.code;
      // Each listed cell must hold its code. Only water, code 31, carries a side, SideTop; every
      // other object carries none.
      EXPECT_EQ(boundCode(boundAt(p.c, p.r)), row.code);
      EXPECT_EQ(boundLowByte(boundAt(p.c, p.r)), row.code == 31 ? SideTop : 0);
      EXPECT_EQ(subcodeAt(QxLevel1Bounds(), p.c, p.r), p.subcode);
      if (p.subcode != 0) {
        // For example, (49, 26) holds 192 with subcode 2, so (49, 25) must be boundCell(2).
        EXPECT_EQ(boundAt(p.c, p.r - 1), boundCell(p.subcode));
      }
    }
  }
  // No other object cell, and the counts per code.
  std::map<int32_t, int32_t> counts;
  // The scan rejects any object cell missing from the table. The expected counts are the table's
  // own lengths, which total 106.
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t code = boundCode(boundAt(c, r));
      if (!isObjectCode(code)) continue;
      ++counts[code];
      EXPECT_EQ(listed.count({c, r}), 1u) << "unlisted object " << code << " at " << at(c, r);
    }
  }
  const std::map<int32_t, int32_t> expectedCounts{
      {16, 6},   {17, 11}, {19, 16}, {27, 21},  {31, 14}, {32, 2}, {128, 3},
      {129, 10}, {130, 4}, {176, 7}, {192, 10}, {240, 1}, {254, 1}};
  EXPECT_EQ(counts, expectedCounts);
  EXPECT_EQ(boundAt(3, 24), boundCell(240));
  EXPECT_EQ(boundAt(32, 28), Water);
}

TEST(Level1BoundMap, SubcodesAndMarkersAreTheOnlySmallCodes) {
  std::set<Cell> expected(kMarkers.begin(), kMarkers.end());
  for (const auto& row : objects()) {
    for (const auto& p : row.cells) {
      if (p.subcode != 0) expected.insert({p.c, p.r - 1});
    }
  }
  // The 19 subcode cells (seven under code 19, one under 128, one under 176 and all ten under 192)
  // plus the five markers make 24.
  EXPECT_EQ(expected.size(), 24u);
  std::set<Cell> found;
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      if (isSubcodeOrMarker(boundCode(boundAt(c, r)))) {
        found.insert({c, r});
        EXPECT_EQ(boundLowByte(boundAt(c, r)), 0) << at(c, r);
      }
    }
  }
  EXPECT_EQ(found, expected);
  for (const auto& [c, r] : kMarkers) {
    EXPECT_EQ(boundAt(c, r), Marker) << at(c, r);
    EXPECT_TRUE(isLoneMarker(QxLevel1Bounds(), c, r)) << at(c, r);
  }
}

TEST(Level1BoundMap, MarkersStandJustBeyondTheEndsOfTheirRuns) {
  struct Flank {
    int32_t row;  // the run's row
    int32_t c0;
    int32_t c1;
  };
  // The run on row 22 covers columns 25 to 28, with markers at (24, 21) and (29, 21). The run on
  // row 24 covers columns 91 to 97, with markers at (90, 23) and (98, 23). Each marker sits one
  // row up, just past the run's end.
  for (const Flank& f : {Flank{22, 25, 28}, Flank{24, 91, 97}}) {
    for (int32_t c = f.c0; c <= f.c1; ++c)
      EXPECT_TRUE(hasSide(boundAt(c, f.row), SideTop)) << at(c, f.row);
    EXPECT_FALSE(hasSide(boundAt(f.c0 - 1, f.row), SideTop));
    EXPECT_FALSE(hasSide(boundAt(f.c1 + 1, f.row), SideTop));
    EXPECT_EQ(boundAt(f.c0 - 1, f.row - 1), Marker);
    EXPECT_EQ(boundAt(f.c1 + 1, f.row - 1), Marker);
  }
  // The marker at (34, 26) flanks only the left end of the row-27 run that starts at column 35.
  for (int32_t c = 35; c <= 41; ++c) EXPECT_TRUE(hasSide(boundAt(c, 27), SideTop)) << at(c, 27);
  EXPECT_FALSE(hasSide(boundAt(34, 27), SideTop));
  EXPECT_EQ(boundAt(34, 26), Marker);
  // The enemies start on those runs.
  EXPECT_EQ(boundCode(boundAt(27, 21)), 128);
  EXPECT_EQ(boundCode(boundAt(93, 23)), 128);
}

TEST(Level1BoundMap, CellsByKind) {
  // The classes are tested in order: 0, side bits with code 0, a small code, and otherwise an
  // object. 5039 + 237 + 24 + 106 = 5406, the whole grid.
  int32_t empty = 0, sidesOnly = 0, small = 0, objectCells = 0;
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t v = boundAt(c, r);
      if (v == 0) {
        ++empty;
      } else if (boundCode(v) == 0) {
        ++sidesOnly;
      } else if (isSubcodeOrMarker(boundCode(v))) {
        ++small;
      } else {
        ++objectCells;
      }
    }
  }
  EXPECT_EQ(empty, 5039);
  EXPECT_EQ(sidesOnly, 237);
  EXPECT_EQ(small, 24);
  EXPECT_EQ(objectCells, 106);
  for (int32_t r : {0, 1, 2, 3, 4, 5, 6, 7, 32, 33}) {
    for (int32_t c = 0; c < Cols; ++c) EXPECT_EQ(boundAt(c, r), 0) << at(c, r);
  }
}

TEST(Level1BoundMap, SideBitCounts) {
  std::map<int32_t, int32_t> bySides;
  std::set<Cell> closedBelow;
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t v = boundAt(c, r);
      EXPECT_TRUE(isValidBoundCell(v) && !isSpecialCell(v)) << at(c, r);
      if (boundSides(v) != 0) ++bySides[boundSides(v)];
      if (hasSide(v, SideBottom)) closedBelow.insert({c, r});
    }
  }
  // These counts add to 251: the 237 side-only cells plus the 14 water cells.
  EXPECT_EQ(bySides,
            (std::map<int32_t, int32_t>{{1, 181}, {2, 27}, {8, 17}, {3, 10}, {9, 9}, {15, 7}}));
  EXPECT_EQ(closedBelow,
            (std::set<Cell>{{95, 10}, {96, 10}, {97, 10}, {90, 14}, {80, 22}, {30, 26}, {75, 26}}));
}

// The side bits of each tile; every other tile and the empty cell carry none.
int32_t ruleSides(int32_t tile) {
  // Built once from groups of tiles that share one value. Tiles not in any group, such as 92, 107
  // and 101, get 0.
  static const std::map<int32_t, int32_t> rule = [] {
    std::map<int32_t, int32_t> m;
    const std::vector<std::pair<std::vector<int32_t>, int32_t>> groups{
        {{8, 9, 10, 56, 57, 58, 71, 72, 108, 119, 151, 152}, 1},
        {{39, 117, 125, 167, 169, 173, 176, 178, 183}, 2},
        {{41, 83, 130, 170, 172}, 8},
        {{36, 156, 162}, 3},
        {{38, 73, 120, 161}, 9},
        {{51, 141}, 15},
    };
    for (const auto& [tiles, sides] : groups) {
      for (int32_t t : tiles) m[t] = sides;
    }
    return m;
  }();
  const auto it = rule.find(tile);
  return it == rule.end() ? 0 : it->second;
}

TEST(Level1BoundMap, SideBitsFollowTheTilesWithTheirExceptions) {
  // Tiles 92, 107 and 101 are outside the rule, so they carry 0 everywhere except at these cells.
  // For example, the 92 at (14, 23) carries 9.
  std::map<Cell, int32_t> exceptions{
      {{14, 23}, 9}, {{31, 27}, 9}, {{65, 27}, 9}, {{49, 21}, 1},  // tile 92
      {{12, 23}, 3}, {{42, 24}, 3}, {{35, 27}, 1},                 // tile 107
      {{14, 24}, 8}, {{14, 25}, 8}, {{14, 26}, 8},                 // tile 101
  };
  for (const auto& row : objects()) {
    if (row.code != 31) continue;
    // Water cells override whatever their tile would give.
    for (const auto& p : row.cells) exceptions[{p.c, p.r}] = SideTop;  // water beneath a surface
  }
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const auto it = exceptions.find({c, r});
      const int32_t want = it != exceptions.end() ? it->second : ruleSides(tileAt(c, r));
      EXPECT_EQ(boundLowByte(boundAt(c, r)), want) << at(c, r) << " tile " << tileAt(c, r);
    }
  }
  // The tiles of the exceptions, and the tiles that carry nothing elsewhere.
  for (const auto& [c, r] : std::vector<Cell>{{14, 23}, {31, 27}, {65, 27}, {49, 21}})
    EXPECT_EQ(tileAt(c, r), 92);
  for (const auto& [c, r] : std::vector<Cell>{{12, 23}, {42, 24}, {35, 27}})
    EXPECT_EQ(tileAt(c, r), 107);
  // Tile 101 carries sides only in column 14, so this cell holds 0.
  EXPECT_EQ(tileAt(49, 22), 101);
  EXPECT_EQ(boundAt(49, 22), 0);
  // In rows 28 to 31, the pool walls take SideLeft in columns 35, 71, 105 and 111 and SideRight in
  // columns 101 and 107. Columns 31 and 65 stay empty, and the water columns are empty below row
  // 28.
  for (int32_t r = 28; r <= 31; ++r) {
    for (int32_t c : {35, 71, 105, 111}) EXPECT_EQ(boundAt(c, r), SideLeft) << at(c, r);
    for (int32_t c : {101, 107}) EXPECT_EQ(boundAt(c, r), SideRight) << at(c, r);
    for (int32_t c : {31, 65}) EXPECT_EQ(boundAt(c, r), 0) << at(c, r);
    if (r > 28) {
      for (int32_t c : {32, 33, 34, 66, 67, 68, 69, 70, 102, 103, 104, 108, 109, 110}) {
        EXPECT_EQ(boundAt(c, r), 0) << at(c, r);
      }
    }
  }
}

TEST(Level1BoundMap, EachTreeStandsOnItsCrownsFloor) {
  for (const auto& row : objects()) {
    if (row.code != 27) continue;
    // This walks the trees three cells at a time. Each triple must share a row and use consecutive
    // columns, with crown tiles 3, 52 and 5 over tiles 8, 9 and 10, which hold SideTop.
    for (size_t k = 0; k < row.cells.size(); k += 3) {
      for (size_t j = 0; j < 3; ++j) {
        const auto& p = row.cells[k + j];
        EXPECT_EQ(p.r, row.cells[k].r);
        EXPECT_EQ(p.c, row.cells[k].c + static_cast<int32_t>(j));
        EXPECT_EQ(tileAt(p.c, p.r), (std::vector<int32_t>{3, 52, 5})[j]) << at(p.c, p.r);
        EXPECT_EQ(tileAt(p.c, p.r + 1), (std::vector<int32_t>{8, 9, 10})[j]) << at(p.c, p.r + 1);
        EXPECT_EQ(boundAt(p.c, p.r + 1), SideTop) << at(p.c, p.r + 1);
      }
    }
  }
}

TEST(Level1BoundMap, ObjectsAboveObjects) {
  std::set<Cell> stacked;
  // Stopping at r + 1 < Rows keeps the lower lookup inside the grid. For example, (7, 15), code
  // 19, sits above tree cell (7, 16), and the lower object's subcode must read 0.
  for (int32_t r = 0; r + 1 < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      if (isObjectCode(boundCode(boundAt(c, r))) && isObjectCode(boundCode(boundAt(c, r + 1)))) {
        stacked.insert({c, r});
        EXPECT_EQ(subcodeAt(QxLevel1Bounds(), c, r + 1), 0);
      }
    }
  }
  EXPECT_EQ(stacked, (std::set<Cell>{{7, 15}, {9, 15}, {20, 17}, {39, 17}, {65, 10}, {65, 11}}));
}

TEST(Level1BoundMap, StartOfTheLevelExcerpt) {
  const int32_t rows[6][17] = {
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 1, 9, 0, 0},
      {0, 0, 0, 61440, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 8, 0, 0},
      {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 0, 8, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
  };
  for (int32_t i = 0; i < 6; ++i) {
    // Row i of the excerpt is map row 22 + i, columns 0 to 16.
    for (int32_t c = 0; c <= 16; ++c) EXPECT_EQ(boundAt(c, 22 + i), rows[i][c]) << at(c, 22 + i);
  }
}

TEST(Level1BoundMap, PoolAExcerpt) {
  // This covers columns 29 to 36 and rows 26 to 31: the 15 at (30, 26), which is one of the
  // closed-below cells, the marker at (34, 26), and water in columns 32 to 34 of row 28.
  const int32_t rows[6][8] = {
      {0, 15, 0, 0, 0, Marker, 0, 0},
      {1, 1, 9, 0, 0, 0, 1, 1},
      {0, 0, 0, Water, Water, Water, 2, 0},
      {0, 0, 0, 0, 0, 0, 2, 0},
      {0, 0, 0, 0, 0, 0, 2, 0},
      {0, 0, 0, 0, 0, 0, 2, 0},
  };
  for (int32_t i = 0; i < 6; ++i) {
    for (int32_t j = 0; j < 8; ++j)
      EXPECT_EQ(boundAt(29 + j, 26 + i), rows[i][j]) << at(29 + j, 26 + i);
  }
}

TEST(Level1BoundMap, EdgeCases) {
  EXPECT_EQ(boundAt(49, 25), boundCell(2));  // the full log at (49, 26) gets subcode 2
  EXPECT_EQ(boundAt(15, 12), 0);             // the butterfly at (15, 13) gets subcode 0
  // Object 19 at (7, 15) sits on tree cell (7, 16), whose subcode reads 0.
  EXPECT_EQ(boundCode(boundAt(7, 15)), 19);
  EXPECT_EQ(subcodeAt(QxLevel1Bounds(), 7, 16), 0);
  EXPECT_EQ(boundAt(24, 22), 0);  // nothing below the marker at (24, 21)
  EXPECT_EQ(boundLowByte(boundAt(32, 28)), SideTop);
  for (int32_t r = 0; r < Rows; ++r) {
    if (r >= 8 && r <= 31) continue;
    for (int32_t c = 0; c < Cols; ++c) EXPECT_EQ(boundAt(c, r), 0) << at(c, r);
  }
}

TEST(Level1BoundMap, EveryCodeNamesATypeOfThePlayLevels) {
  // The codes of `LevelObjects` that fit a cell.
  const std::set<int32_t> levelObjects{16, 17, 18, 19,  20,  21,  26,  27,  28,  29, 30,
                                       31, 32, 34, 128, 129, 130, 176, 192, 240, 254};
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t code = boundCode(boundAt(c, r));
      if (isObjectCode(code)) {
        EXPECT_EQ(levelObjects.count(code), 1u) << at(c, r);
      }
    }
  }
}

TEST(Level1BoundMap, SurfaceRowsAreFloors) {
  struct Range {
    int32_t c0;
    int32_t c1;
    int32_t row;
  };
  // Each range is one floor row, with both end columns included.
  const std::vector<Range> ranges{
      {0, 11, 25},    {12, 14, 23},   {15, 31, 27},   {35, 41, 27},   {42, 46, 24},
      {47, 65, 27},   {71, 75, 27},   {76, 87, 28},   {88, 90, 26},   {91, 97, 24},
      {98, 101, 27},  {105, 107, 27}, {111, 122, 27}, {123, 129, 25}, {130, 136, 22},
      {137, 140, 19}, {141, 158, 22},
  };
  for (const auto& g : ranges) {
    for (int32_t c = g.c0; c <= g.c1; ++c)
      EXPECT_TRUE(hasSide(boundAt(c, g.row), SideTop)) << at(c, g.row);
  }
  // The pools' floors are their water cells in row 28.
  for (int32_t c : {32, 33, 34, 66, 67, 68, 69, 70, 102, 103, 104, 108, 109, 110}) {
    EXPECT_TRUE(hasSide(boundAt(c, 28), SideTop)) << at(c, 28);
    EXPECT_FALSE(hasSide(boundAt(c, 27), SideTop)) << at(c, 27);
  }
  // Hill tops are floors.
  for (int32_t c = 25; c <= 28; ++c) EXPECT_EQ(boundAt(c, 22), SideTop) << at(c, 22);
  for (int32_t c = 45; c <= 49; ++c) EXPECT_EQ(boundAt(c, 21), SideTop) << at(c, 21);
  for (int32_t c = 72; c <= 76; ++c) EXPECT_EQ(boundLowByte(boundAt(c, 22)), SideTop) << at(c, 22);
  for (int32_t c = 139; c <= 143; ++c) EXPECT_EQ(boundAt(c, 16), SideTop) << at(c, 16);
}

}  // namespace level1_bounds
}  // namespace
}  // namespace vesk::test

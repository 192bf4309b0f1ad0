// Level1's tile map against the layout the level is designed to: its grid, its
// given rows and blocks, its trees, pools, hills and solid blocks, and the
// counts of its tiles.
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
namespace level1_tiles {

constexpr int32_t Cols = 159;
constexpr int32_t Rows = 34;

// Every test reads the map through this, column first, so tileAt(c, r) checks cell (c, r) of the
// 159-column, 34-row grid.
int32_t tileAt(int32_t c, int32_t r) { return cellAt(QxLevel1Map(), c, r, -1); }

// Formats a cell for failure messages: at(96, 9) gives "(96, 9)".
std::string at(int32_t c, int32_t r) {
  return "(" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

// Counts every stored cell, zeros included. Only tiles that occur get a key, so h.at(t) throws for
// a tile that is absent, which is why MostFrequentTilesAndWhereTheyStand guards with count first.
std::map<int32_t, int32_t> histogram() {
  std::map<int32_t, int32_t> h;
  for (const auto& row : QxLevel1Map()) {
    for (int32_t v : row) ++h[v];
  }
  return h;
}

// Runs of equal tiles across one row: first column, last column, tile.
struct Run {
  // Both ends are inclusive, so a single cell has c0 == c1.
  int32_t c0;
  int32_t c1;
  int32_t tile;
};

// Checks only the columns that the runs cover and leaves any gap between runs unchecked.
// Row27InFull passes runs that join end to end from 0 to 158, so there every cell is pinned.
void expectRow(int32_t r, const std::vector<Run>& runs) {
  for (const auto& run : runs) {
    for (int32_t c = run.c0; c <= run.c1; ++c) EXPECT_EQ(tileAt(c, r), run.tile) << at(c, r);
  }
}

TEST(Level1TileMap, GridIs159By34WithEveryCellStored) {
  // The height is asserted before the widths, so a map with the wrong row count stops this test
  // before the row loop runs.
  ASSERT_EQ(mapHeight(QxLevel1Map()), Rows);
  for (const auto& row : QxLevel1Map()) ASSERT_EQ(static_cast<int32_t>(row.size()), Cols);
  // These checks are arithmetic on the constants alone and fail only if Cols or Rows change. With
  // 16 pixel rows per tile row, 34 * 16 = 544, and subtracting a 240-row view gives 304.
  EXPECT_EQ(Cols * 20, 3180);
  EXPECT_EQ(Rows * 16, 544);
  EXPECT_EQ(Rows * 16 - 240, 304);  // the view's lowest position
}

TEST(Level1TileMap, EmptyAndFullRows) {
  // Rows 0 to 8 and 32 to 33 must be wholly empty. Rows 28 to 31 must have no empty cell at all.
  for (int32_t r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 32, 33}) {
    for (int32_t c = 0; c < Cols; ++c) EXPECT_EQ(tileAt(c, r), 0) << at(c, r);
  }
  for (int32_t r = 28; r <= 31; ++r) {
    for (int32_t c = 0; c < Cols; ++c) EXPECT_NE(tileAt(c, r), 0) << at(c, r);
  }
  std::vector<int32_t> empty27;
  for (int32_t c = 0; c < Cols; ++c) {
    if (tileAt(c, 27) == 0) empty27.push_back(c);
  }
  // Columns are pushed in ascending order, so this compares both which columns are empty and their
  // order. The seven empty cells form two gaps, 78-81 and 84-86, which Row27InFull also gives as
  // runs of 0.
  EXPECT_EQ(empty27, (std::vector<int32_t>{78, 79, 80, 81, 84, 85, 86}));
}

TEST(Level1TileMap, RowsNineToFifteenHoldOnlyTheLedgeTheBlockTreeSevenAndThreeDecorations) {
  // Keys are (column, row). Any cell of rows 9 to 15 not listed must be 0. The three cells
  // (125..127, 15) are tree 7's top crown row: crownOf's first row with the change {0, 3, 52, 5,
  // 0}, placed from column 124.
  const std::map<std::pair<int32_t, int32_t>, int32_t> expected{
      {{96, 9}, 49},  {{97, 9}, 50},   {{95, 10}, 51},  {{96, 10}, 51},
      {{97, 10}, 51}, {{90, 14}, 51},  {{125, 15}, 3},  {{126, 15}, 52},
      {{127, 15}, 5}, {{139, 15}, 53}, {{142, 15}, 54}, {{143, 15}, 55},
  };
  for (int32_t r = 9; r <= 15; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const auto it = expected.find({c, r});
      EXPECT_EQ(tileAt(c, r), it == expected.end() ? 0 : it->second) << at(c, r);
    }
  }
}

// Each pair of adjacent runs meets (c1 + 1 == next c0) from 0 through 158, so the whole row is
// fixed.
TEST(Level1TileMap, Row27InFull) {
  expectRow(27,
            {{0, 1, 126},     {2, 2, 147},     {3, 6, 126},     {7, 7, 118},     {8, 13, 126},
             {14, 14, 148},   {15, 30, 108},   {31, 31, 92},    {32, 32, 149},   {33, 34, 150},
             {35, 35, 107},   {36, 37, 151},   {38, 38, 152},   {39, 40, 151},   {41, 41, 152},
             {42, 42, 153},   {43, 43, 121},   {44, 44, 154},   {45, 45, 121},   {46, 46, 148},
             {47, 64, 108},   {65, 65, 92},    {66, 69, 150},   {70, 70, 155},   {71, 71, 156},
             {72, 74, 72},    {75, 75, 73},    {76, 76, 157},   {77, 77, 158},   {78, 81, 0},
             {82, 82, 159},   {83, 83, 160},   {84, 86, 0},     {87, 87, 91},    {88, 88, 39},
             {89, 89, 81},    {90, 90, 82},    {91, 94, 81},    {95, 95, 82},    {96, 96, 81},
             {97, 97, 106},   {98, 98, 71},    {99, 100, 72},   {101, 101, 161}, {102, 103, 150},
             {104, 104, 155}, {105, 105, 156}, {106, 106, 72},  {107, 107, 161}, {108, 110, 150},
             {111, 111, 162}, {112, 115, 72},  {116, 118, 71},  {119, 119, 72},  {120, 120, 71},
             {121, 121, 72},  {122, 122, 71},  {123, 123, 105}, {124, 132, 81},  {133, 133, 82},
             {134, 134, 81},  {135, 135, 115}, {136, 158, 81}});
}

TEST(Level1TileMap, PoolBAndItsBanksInFull) {
  // pool[i][j] is cell (64 + j, 27 + i), covering columns 64 to 76 of rows 27 to 31. The first
  // line repeats Row27InFull's runs for those columns (108, 92, 150 x 4, 155, 156, 72 x 3, 73,
  // 157). GroundBeneathEachSurface skips these columns for this reason.
  const int32_t pool[5][13] = {
      {108, 92, 150, 150, 150, 150, 155, 156, 72, 72, 72, 73, 157},
      {64, 101, 166, 166, 166, 166, 168, 169, 81, 81, 81, 106, 72},
      {64, 101, 171, 166, 166, 166, 175, 176, 81, 115, 81, 81, 82},
      {64, 101, 177, 180, 181, 166, 168, 169, 81, 81, 81, 81, 81},
      {64, 101, 182, 185, 186, 166, 175, 169, 82, 81, 81, 81, 81},
  };
  for (int32_t i = 0; i < 5; ++i) {
    for (int32_t j = 0; j < 13; ++j)
      EXPECT_EQ(tileAt(64 + j, 27 + i), pool[i][j]) << at(64 + j, 27 + i);
  }
}

// The surface row and tiles of each column range (pools excepted).
struct Surface {
  int32_t c0;
  int32_t c1;
  int32_t row;
  // With several tiles there must be exactly c1 - c0 + 1 of them, because the test indexes by c -
  // c0 without a bounds check. An empty list means the test accepts a looser set.
  std::vector<int32_t> tiles;  // one per column, or one for the whole range
};

const std::vector<Surface>& surfaces() {
  // Built once, on first use, and shared by two tests. The ranges skip columns 32-34, 66-70,
  // 102-104 and 108-110, which are the columns that PoolsHoldWaterBeneathTheirSurfaces checks. A
  // range given one tile, such as {0, 11, 25, {108}}, expects 108 in all twelve columns.
  static const std::vector<Surface> s{
      {0, 11, 25, {108}},
      {12, 14, 23, {107, 108, 92}},
      {15,
       31,
       27,
       {108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 92}},
      {35, 41, 27, {107, 151, 151, 152, 151, 151, 152}},
      {42, 46, 24, {107, 119, 119, 119, 120}},
      {47,
       65,
       27,
       {108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108, 108,
        92}},
      {71, 75, 27, {156, 72, 72, 72, 73}},
      {76, 87, 28, {}},  // 72 and 71
      {88, 90, 26, {36, 71, 71}},
      {91, 97, 24, {36, 71, 71, 71, 71, 71, 38}},
      {98, 101, 27, {71, 72, 72, 161}},
      {105, 107, 27, {156, 72, 161}},
      {111, 122, 27, {}},  // 162, then 72 and 71
      {123, 129, 25, {36, 71, 71, 71, 71, 71, 71}},
      {130, 136, 22, {36, 71, 71, 71, 71, 71, 72}},
      {137, 140, 19, {36, 71, 72, 73}},
      {141, 158, 22, {71}},
  };
  return s;
}

TEST(Level1TileMap, SurfaceTilesOfEachColumnRangeWithGroundBeneath) {
  for (const auto& s : surfaces()) {
    for (int32_t c = s.c0; c <= s.c1; ++c) {
      const int32_t t = tileAt(c, s.row);
      if (s.tiles.size() == 1) {
        EXPECT_EQ(t, s.tiles[0]) << at(c, s.row);
      } else if (!s.tiles.empty()) {
        EXPECT_EQ(t, s.tiles[static_cast<size_t>(c - s.c0)]) << at(c, s.row);
      } else {
        // For the ranges given no tiles, each surface cell must be 71 or 72. Only column 111 may
        // instead hold 162.
        EXPECT_TRUE(t == 71 || t == 72 || (c == 111 && t == 162)) << at(c, s.row) << " " << t;
      }
      // Below the surface, every row down to 31 must be filled, so a range's surface row is also
      // the top of solid ground.
      for (int32_t r = s.row; r <= 31; ++r) EXPECT_NE(tileAt(c, r), 0) << at(c, r);
    }
  }
}

// The tiles beneath each range's surface (row 27 and pool B, given in full, aside).
TEST(Level1TileMap, GroundBeneathEachSurface) {
  struct Beneath {
    int32_t c0;
    int32_t c1;
    std::set<int32_t> tiles;
  };
  // Each column's cells below its surface must each be one of its range's set. The set does not
  // require every listed tile to appear.
  const std::vector<Beneath> table{
      {0, 11, {126, 121, 118, 154}},  {12, 14, {117, 125, 101, 121, 126}},
      {15, 31, {121, 126, 118, 101}}, {35, 41, {167, 121, 126}},
      {42, 46, {117, 130, 121}},      {47, 65, {121, 154, 64, 101}},
      {71, 75, {169, 176, 81}},       {76, 87, {81, 82, 115}},
      {88, 90, {39, 105, 81}},        {91, 97, {39, 41, 105, 106, 81}},
      {98, 101, {170, 81}},           {105, 107, {169, 178, 183, 172, 81}},
      {111, 122, {173, 81, 82}},      {123, 129, {39, 105, 81}},
      {130, 136, {39, 105, 81}},      {137, 140, {39, 105, 83, 106, 81}},
      {141, 158, {81, 82, 115}},
  };
  for (const auto& b : table) {
    for (int32_t c = b.c0; c <= b.c1; ++c) {
      // Found by scanning surfaces(). The ranges do not overlap, so at most one matches. Pool
      // columns match none and would leave 0, so the table lists no pool columns.
      int32_t surface = 0;
      for (const auto& s : surfaces()) {
        if (c >= s.c0 && c <= s.c1) surface = s.row;
      }
      // Row 0 is never a surface row here, so 0 safely means "not found".
      ASSERT_GT(surface, 0) << c;
      for (int32_t r = surface + 1; r <= 31; ++r) {
        // Row 27 and pool B's columns are skipped because Row27InFull and PoolBAndItsBanksInFull
        // already give them cell by cell.
        if (r == 27 || (c >= 64 && c <= 76)) continue;
        EXPECT_EQ(b.tiles.count(tileAt(c, r)), 1u) << at(c, r) << " " << tileAt(c, r);
      }
    }
  }
}

TEST(Level1TileMap, FacesOfBlocksAndBanks) {
  struct Face {
    int32_t c;
    int32_t r;
    std::set<int32_t> tiles;
  };
  const std::vector<Face> faces{
      {12, 24, {117, 125}}, {12, 25, {117, 125}}, {14, 24, {101}}, {14, 25, {101}}, {14, 26, {101}},
      {42, 25, {117}},      {42, 26, {117}},      {46, 25, {130}}, {46, 26, {130}}, {49, 22, {101}},
      {88, 27, {39}},       {91, 25, {39}},       {97, 25, {41}},  {97, 26, {41}},  {123, 26, {39}},
      {130, 23, {39}},      {130, 24, {39}},      {137, 20, {39}}, {137, 21, {39}}, {140, 20, {83}},
      {140, 21, {83}},      {140, 22, {106}},     {97, 27, {106}},
  };
  // Each face cell may hold any tile of its set. A one-tile set means an exact match.
  for (const auto& f : faces) EXPECT_EQ(f.tiles.count(tileAt(f.c, f.r)), 1u) << at(f.c, f.r);
  // The raised blocks' left sides meet the ground with tile 105.
  for (const auto& [c, r] : std::vector<std::pair<int32_t, int32_t>>{
           {88, 28}, {91, 26}, {123, 27}, {130, 25}, {137, 22}}) {
    EXPECT_EQ(tileAt(c, r), 105) << at(c, r);
  }
  // Rows 28 to 31 of these bank columns hold one fixed tile per column, except column 105, which
  // mixes three.
  for (int32_t r = 28; r <= 31; ++r) {
    EXPECT_EQ(tileAt(31, r), 101) << at(31, r);
    EXPECT_EQ(tileAt(35, r), 167) << at(35, r);
    EXPECT_EQ(tileAt(65, r), 101) << at(65, r);
    EXPECT_EQ(tileAt(101, r), 170) << at(101, r);
    EXPECT_EQ(tileAt(107, r), 172) << at(107, r);
    EXPECT_EQ(tileAt(111, r), 173) << at(111, r);
    EXPECT_EQ((std::set<int32_t>{169, 178, 183}).count(tileAt(105, r)), 1u) << at(105, r);
  }
  std::set<int32_t> column105;
  for (int32_t r = 28; r <= 31; ++r) column105.insert(tileAt(105, r));
  // The per-row check above allows any of the three in each row of column 105. This adds that all
  // three must occur there.
  EXPECT_EQ(column105, (std::set<int32_t>{169, 178, 183}));
}

// c0 is the pool's first column. surface holds the row-27 tiles from c0, one per column, and so
// sets the pool's width: pool {66, five tiles} spans columns 66 to 70.
struct Pool {
  int32_t c0;
  std::vector<int32_t> surface;
};

TEST(Level1TileMap, PoolsHoldWaterBeneathTheirSurfaces) {
  const std::vector<Pool> pools{{32, {149, 150, 150}},
                                {66, {150, 150, 150, 150, 155}},
                                {102, {150, 150, 155}},
                                {108, {150, 150, 150}}};
  const std::set<int32_t> waterTop{165, 166, 168, 171};
  for (const auto& p : pools) {
    for (size_t i = 0; i < p.surface.size(); ++i) {
      const int32_t c = p.c0 + static_cast<int32_t>(i);
      EXPECT_EQ(tileAt(c, 27), p.surface[i]) << at(c, 27);
      // The cell under each surface tile must be one of the waterTop tiles, and rows 32 to 33
      // beneath the pool must be empty.
      EXPECT_EQ(waterTop.count(tileAt(c, 28)), 1u) << at(c, 28);
      for (int32_t r = 32; r <= 33; ++r) EXPECT_EQ(tileAt(c, r), 0) << at(c, r);
    }
  }
  // Pool A: 165 and 174 alternate down column 32, 166 elsewhere.
  EXPECT_EQ(tileAt(32, 28), 165);
  EXPECT_EQ(tileAt(32, 29), 174);
  EXPECT_EQ(tileAt(32, 30), 165);
  EXPECT_EQ(tileAt(32, 31), 174);
  for (int32_t c = 33; c <= 34; ++c) {
    for (int32_t r = 28; r <= 31; ++r) EXPECT_EQ(tileAt(c, r), 166) << at(c, r);
  }
}

// A tree's crown from the full form and its differences.
struct Tree {
  // (c0, r0) is the top-left cell of the 5-wide, 7-high crown. The trunk stands in the crown's
  // middle column, c0 + 2, from trunkFirst to trunkLast inclusive.
  int32_t c0;
  int32_t r0;
  int32_t trunkTile;
  int32_t trunkFirst;
  int32_t trunkLast;
  std::map<int32_t, std::vector<int32_t>> changes;  // crown row (1-7) -> its leading tiles
};

// Starts from the full form and overwrites each changed row from its first place onward. A shorter
// list leaves the rest as they are, so tree 4's {2, {7}} makes its second row {7, 8, 9, 10, 11}.
// Row numbers must lie in 1 to 7, since row - 1 is used as an index unchecked.
std::vector<std::vector<int32_t>> crownOf(const Tree& t) {
  std::vector<std::vector<int32_t>> crown{
      {2, 3, 52, 5, 6},     {59, 8, 9, 10, 11},   {67, 13, 14, 15, 60}, {68, 18, 19, 20, 21},
      {22, 23, 24, 25, 26}, {27, 28, 29, 30, 31}, {32, 33, 34, 0, 0},
  };
  for (const auto& [row, tiles] : t.changes) {
    for (size_t j = 0; j < tiles.size(); ++j) crown[static_cast<size_t>(row - 1)][j] = tiles[j];
  }
  return crown;
}

const std::vector<Tree>& trees() {
  // Tree 1 at (6, 16) with first-row change {0, 3, 52, 5, 0} puts 52 at (8, 16), which the
  // start-view test checks again. Each trunk begins in the row just below its crown (r0 + 7), as
  // tree 2's r0 18 with trunk rows 25-26 shows.
  static const std::vector<Tree> t{
      {6, 16, 35, 23, 24, {{1, {0, 3, 52, 5, 0}}, {5, {27}}}},
      {18, 18, 35, 25, 26, {}},
      {37, 18, 35, 25, 26, {{3, {67, 76, 77, 78, 60}}}},
      {52, 18, 35, 25, 26, {{2, {7}}}},
      {81, 17, 122, 24, 26, {{2, {7}}, {3, {12}}, {7, {32, 33, 110, 0, 0}}}},
      {115, 17, 104, 24, 25, {{2, {7}}, {3, {12}}}},
      {124, 15, 104, 22, 24, {{1, {0, 3, 52, 5, 0}}, {2, {7}}, {3, {12}}, {7, {32, 0, 34, 0, 0}}}},
  };
  return t;
}

TEST(Level1TileMap, SevenTreesEachItsCrownAndTrunk) {
  for (size_t k = 0; k < trees().size(); ++k) {
    const Tree& t = trees()[k];
    // Numbers failures from 1 in table order, so "tree 7" is the entry at (124, 15).
    SCOPED_TRACE("tree " + std::to_string(k + 1));
    const auto crown = crownOf(t);
    for (int32_t i = 0; i < 7; ++i) {
      for (int32_t j = 0; j < 5; ++j) {
        const int32_t want = crown[static_cast<size_t>(i)][static_cast<size_t>(j)];
        // An empty place of the crown shows nothing of the tree (it may show what stands behind).
        if (want != 0) {
          EXPECT_EQ(tileAt(t.c0 + j, t.r0 + i), want) << at(t.c0 + j, t.r0 + i);
        }
      }
    }
    for (int32_t r = t.trunkFirst; r <= t.trunkLast; ++r) {
      EXPECT_EQ(tileAt(t.c0 + 2, r), t.trunkTile) << at(t.c0 + 2, r);
    }
  }
  // Single cells outside the crowns' non-empty places. (82, 27) and (83, 27) are also pinned by
  // Row27InFull.
  EXPECT_EQ(tileAt(117, 26), 144);
  EXPECT_EQ(tileAt(82, 27), 159);
  EXPECT_EQ(tileAt(83, 27), 160);
  // Tree 2 is the full form.
  EXPECT_TRUE(trees()[1].changes.empty());
  // Tree 2's bottom crown row is {32, 33, 34, 0, 0} from column 18, so its empty places fall on
  // (21, 24) and (22, 24). These must be truly empty, which the crown loop, skipping zeros, would
  // not check.
  EXPECT_EQ(tileAt(21, 24), 0);
  EXPECT_EQ(tileAt(22, 24), 0);
}

struct Hill {
  // top gives the top edge's tiles from c0 in topRow. The box (c0..c1, topRow..bottomRow),
  // inclusive, is what inHill tests, and it need not be as wide as top.
  int32_t c0;
  std::vector<int32_t> top;
  int32_t topRow;
  int32_t c1;
  int32_t bottomRow;
};

const std::vector<Hill>& hills() {
  static const std::vector<Hill> h{
      {25, {56, 57, 57, 58}, 22, 28, 26},
      {45, {56, 57, 57, 57, 92}, 21, 50, 26},
      {72, {56, 57, 57, 57, 58}, 22, 76, 26},
      {139, {56, 57, 57, 57, 58}, 16, 143, 21},
  };
  return h;
}

// True if the cell lies in any hill's box. Boxes are rectangles, so a cell beside a hill's slope
// still counts as inside.
bool inHill(int32_t c, int32_t r) {
  for (const auto& h : hills()) {
    if (c >= h.c0 && c <= h.c1 && r >= h.topRow && r <= h.bottomRow) return true;
  }
  return false;
}

TEST(Level1TileMap, FourHillsOfOneFamily) {
  for (const auto& h : hills()) {
    for (size_t i = 0; i < h.top.size(); ++i) {
      const int32_t c = h.c0 + static_cast<int32_t>(i);
      EXPECT_EQ(tileAt(c, h.topRow), h.top[i]) << at(c, h.topRow);
    }
    // The left side begins beneath the top edge's first cell.
    EXPECT_EQ(tileAt(h.c0, h.topRow + 1), 63) << at(h.c0, h.topRow + 1);
  }
  // Hill 3's and hill 1's right sides, and hill 4's, beneath their last top cells.
  EXPECT_EQ(tileAt(28, 23), 66);
  EXPECT_EQ(tileAt(76, 23), 66);
  EXPECT_EQ(tileAt(143, 17), 66);
  // The hills' own tiles stand only inside the hills (64 also fills the ground of columns 54-64).
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      const int32_t t = tileAt(c, r);
      // These tiles may stand only inside a hill box. 64 alone is also allowed in the ground block
      // of columns 54-64 from row 28 down.
      if (t == 56 || t == 57 || t == 58 || t == 63 || t == 65 || t == 66) {
        EXPECT_TRUE(inHill(c, r)) << at(c, r) << " " << t;
      }
      if (t == 64) {
        EXPECT_TRUE(inHill(c, r) || (c >= 54 && c <= 64 && r >= 28)) << at(c, r);
      }
    }
  }
}

TEST(Level1TileMap, SolidBlocks) {
  // Every cell of the grid is scanned and compared as a set, so an extra cell fails as surely as a
  // missing one.
  std::set<std::pair<int32_t, int32_t>> solid51;
  std::set<std::pair<int32_t, int32_t>> solid141;
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      if (tileAt(c, r) == 51) solid51.insert({c, r});
      if (tileAt(c, r) == 141) solid141.insert({c, r});
    }
  }
  // The four cells in rows 10 and 14 are the same ones that the rows 9-15 test lists.
  EXPECT_EQ(solid51, (std::set<std::pair<int32_t, int32_t>>{
                         {95, 10}, {96, 10}, {97, 10}, {90, 14}, {80, 22}, {30, 26}}));
  EXPECT_EQ(solid141, (std::set<std::pair<int32_t, int32_t>>{{75, 26}}));
}

TEST(Level1TileMap, PlacedDecorations) {
  struct Deco {
    int32_t c;
    int32_t r;
    // tiles[i][j] goes to cell (c + j, r + i), so the third decoration covers columns 156-157 of
    // rows 19-21.
    std::vector<std::vector<int32_t>> tiles;
  };
  const std::vector<Deco> decos{
      {0, 23, {{89, 90}, {116, 100}}},
      {42, 22, {{89, 90}, {99, 100}}},
      {156, 19, {{74, 75}, {87, 88}, {97, 98}}},
  };
  for (const auto& d : decos) {
    for (size_t i = 0; i < d.tiles.size(); ++i) {
      for (size_t j = 0; j < d.tiles[i].size(); ++j) {
        const int32_t c = d.c + static_cast<int32_t>(j);
        const int32_t r = d.r + static_cast<int32_t>(i);
        EXPECT_EQ(tileAt(c, r), d.tiles[i][j]) << at(c, r);
      }
    }
  }
  // On the block of columns 12-14: 89 90 over 99 100 in rows 21-22.
  bool found = false;
  // The pair may start at column 12 or 13. found stays true once either position matches.
  for (int32_t c = 12; c <= 13; ++c) {
    found = found || (tileAt(c, 21) == 89 && tileAt(c + 1, 21) == 90 && tileAt(c, 22) == 99 &&
                      tileAt(c + 1, 22) == 100);
  }
  EXPECT_TRUE(found);
}

TEST(Level1TileMap, CellCountsAndTheTilesUsed) {
  const auto h = histogram();
  // The grid holds 159 * 34 = 5406 cells, so 3929 empty leaves 1477 that hold a tile.
  EXPECT_EQ(h.at(0), 3929);
  EXPECT_EQ(Cols * Rows - h.at(0), 1477);
  std::set<int32_t> used;
  for (const auto& [tile, n] : h) {
    if (tile != 0) used.insert(tile);
  }
  std::set<int32_t> expected;
  const std::set<int32_t> notUsed{4, 16, 17, 37, 40, 42, 43, 44, 45, 46, 47, 48};
  // The tiles from 2 to 187 are 186 values. Removing the twelve unused ones leaves 174. Tile 1
  // lies outside the range, so it must not appear at all.
  for (int32_t t = 2; t <= 187; ++t) {
    if (notUsed.count(t) == 0) expected.insert(t);
  }
  EXPECT_EQ(expected.size(), 174u);
  EXPECT_EQ(used, expected);
  EXPECT_EQ(*used.begin(), 2);
  EXPECT_EQ(*used.rbegin(), 187);
}

struct Frequent {
  int32_t tile;
  int32_t count;
  // An inclusive bounding box that every cell of the tile must fall inside. A box of 0-158 by 0-33
  // is the whole grid and checks nothing.
  int32_t c0, c1, r0, r1;  // where every cell of the tile lies
};

TEST(Level1TileMap, MostFrequentTilesAndWhereTheyStand) {
  const std::vector<Frequent> table{
      {81, 416, 72, 158, 20, 31}, {121, 139, 0, 53, 24, 31}, {64, 73, 0, 158, 0, 33},
      {126, 53, 0, 36, 25, 30},   {71, 50, 71, 158, 0, 33},  {108, 47, 0, 65, 23, 27},
      {82, 45, 72, 158, 20, 31},  {118, 28, 0, 65, 24, 31},  {166, 27, 32, 110, 28, 31},
      {72, 19, 71, 158, 0, 33},   {154, 17, 0, 65, 24, 31},  {66, 14, 0, 158, 0, 33},
      {63, 12, 0, 158, 0, 33},    {101, 12, 14, 65, 22, 31}, {57, 11, 0, 158, 16, 22},
      {115, 11, 72, 158, 20, 31}, {150, 11, 0, 158, 27, 27},
  };
  const auto h = histogram();
  std::set<int32_t> listed;
  for (const auto& f : table) {
    listed.insert(f.tile);
    // A tile absent from the map counts as 0 instead of letting h.at throw.
    EXPECT_EQ(h.count(f.tile) ? h.at(f.tile) : 0, f.count) << "tile " << f.tile;
    for (int32_t r = 0; r < Rows; ++r) {
      for (int32_t c = 0; c < Cols; ++c) {
        if (tileAt(c, r) != f.tile) continue;
        EXPECT_TRUE(c >= f.c0 && c <= f.c1 && r >= f.r0 && r <= f.r1)
            << f.tile << " at " << at(c, r);
      }
    }
  }
  // Every tile left out of the table may occur at most 8 times, so the table must grow if any
  // other tile becomes more common.
  for (const auto& [tile, n] : h) {
    if (tile != 0 && listed.count(tile) == 0) {
      EXPECT_LE(n, 8) << "tile " << tile;
    }
  }
  // 101 stands in columns 14, 31, 49 and 65 only; 108 in rows 23, 25 and 27 only.
  for (int32_t r = 0; r < Rows; ++r) {
    for (int32_t c = 0; c < Cols; ++c) {
      if (tileAt(c, r) == 101) {
        EXPECT_TRUE(c == 14 || c == 31 || c == 49 || c == 65) << at(c, r);
      }
      if (tileAt(c, r) == 108) {
        EXPECT_TRUE(r == 23 || r == 25 || r == 27) << at(c, r);
      }
    }
  }
}

TEST(Level1TileMap, PlainTilesOnly) {
  for (const auto& row : QxLevel1Map()) {
    for (int32_t v : row) {
      EXPECT_GE(v, 0);
      EXPECT_LE(v, 187);
      // Besides the 0 to 187 range, each value must give 0 from tileMirrorCode with QxTileCount.
      EXPECT_EQ(tileMirrorCode(v, QxTileCount), 0);
    }
  }
}

TEST(Level1TileMap, StartViewShowsTreeOneTheStartAreaAndTheRaisedBlock) {
  // View {0, 216}: columns 0-15, pixel rows 216-455, that is rows 13 (lower half) to 28 (upper
  // half).
  EXPECT_EQ(216 / 16, 13);
  // The view is 240 pixel rows tall, so its last pixel row is 216 + 239 = 455, and 455 / 16 = 28
  // rounded down.
  EXPECT_EQ((216 + 239) / 16, 28);
  EXPECT_EQ(tileAt(8, 16), 52);    // tree 1's crown
  EXPECT_EQ(tileAt(0, 25), 108);   // the start area
  EXPECT_EQ(tileAt(12, 23), 107);  // the raised block
}

}  // namespace level1_tiles
}  // namespace
}  // namespace vesk::test

// Level0, the first play level: its tile map and its bound map, checked against the
// layout's own figures (sizes, counts, telling rows, listed cells, heights).

#include <gtest/gtest.h>

#include <set>

#include "content/maps/QxLevel0.h"
#include "tests/maps/play_map_facts.h"

namespace vesk::test {
namespace {
// This map's helpers take the names that the other maps' take: the test files
// of a folder compile together, a few to a unit.
namespace level0 {

// Shorthands for this map, taking column then row. tile reads the tile grid, sides reads a bound
// cell's side bits, and code reads its code.
const MapRows& tiles() { return QxLevel0Map(); }
const MapRows& bounds() { return QxLevel0Bounds(); }
int32_t tile(int32_t c, int32_t r) { return at(tiles(), {c, r}); }
int32_t sides(int32_t c, int32_t r) { return sidesAt(bounds(), {c, r}); }
int32_t code(int32_t c, int32_t r) { return codeAt(bounds(), {c, r}); }

// Rows 32 and 33 are the last two of Level0's 34, and all 159 columns hold the fill tile 118.
TEST(Level0Map, RowsAtTheBottomAreAllFill) {
  for (int32_t r : {32, 33}) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(tile(c, r), 118) << show({c, r});
  }
}

// The left edge has its surface at row 24 and fill from row 25 down. The right edge has its
// surface one row higher, at 23, so its fill starts at row 24.
TEST(Level0Map, GroundRunsOnPastBothEdges) {
  EXPECT_EQ(tile(0, 24), 108);
  EXPECT_EQ(tile(158, 23), 108);
  for (int32_t r = 25; r < 34; ++r) EXPECT_EQ(tile(0, r), 118) << r;
  for (int32_t r = 24; r < 34; ++r) EXPECT_EQ(tile(158, r), 118) << r;
}

// The island spans columns 103..108. Its row 24 has a 107/92 pair at each end and nothing in
// columns 105 and 106 between them.
TEST(Level0Map, PoolsHaveBasinFloorsAndTheIslandHasNoSurfaceBetweenItsEnds) {
  EXPECT_EQ(tile(94, 31), 118);
  EXPECT_EQ(tile(116, 31), 118);
  const std::vector<int32_t> islandRow25 = {117, 118, 118, 118, 118, 101};
  for (int32_t i = 0; i < 6; ++i) EXPECT_EQ(tile(103 + i, 25), islandRow25[static_cast<size_t>(i)]);
  EXPECT_EQ(tile(103, 24), 107);
  EXPECT_EQ(tile(104, 24), 92);
  EXPECT_EQ(tile(105, 24), 0);
  EXPECT_EQ(tile(106, 24), 0);
  EXPECT_EQ(tile(107, 24), 107);
  EXPECT_EQ(tile(108, 24), 92);
  // The pillar beside the first pool.
  const std::vector<std::vector<int32_t>> pillar = {
      {107, 108, 92}, {117, 121, 101}, {117, 121, 101}, {125, 121, 101}};
  // pillar[i][j] is tile (8 + j, 21 + i), covering columns 8..10 over rows 21..24.
  for (int32_t i = 0; i < 4; ++i) {
    for (int32_t j = 0; j < 3; ++j) EXPECT_EQ(tile(8 + j, 21 + i), pillar[size_t(i)][size_t(j)]);
  }
  // Rows 25..30 continue the pillar's and the pools' side walls straight down to the basin floors
  // at row 31.
  for (int32_t r = 25; r <= 30; ++r) {
    EXPECT_EQ(tile(8, r), 121);
    EXPECT_EQ(tile(9, r), 121);
    EXPECT_EQ(tile(10, r), 101);
    EXPECT_EQ(tile(14, r), 117);
    EXPECT_EQ(tile(94, r), 101);
    EXPECT_EQ(tile(116, r), 117);
  }
  EXPECT_EQ(tile(14, 24), 107);
  EXPECT_EQ(tile(94, 23), 92);
  EXPECT_EQ(tile(116, 24), 107);
}

TEST(Level0Map, CaveIsLinedWithBlocksAndFloored) {
  for (const Cell& cell :
       joined({rowRun(51, 61, 25), colRun(51, 26, 30), {{62, 26}, {62, 27}, {63, 27}, {64, 27}}})) {
    EXPECT_EQ(at(tiles(), cell), 51) << show(cell);
  }
  // The cave's floor row 31 runs 148 at column 51, then 108 through column 65, and ends in 125 at
  // column 66.
  EXPECT_EQ(tile(51, 31), 148);
  for (int32_t c = 52; c <= 65; ++c) EXPECT_EQ(tile(c, 31), 108) << c;
  EXPECT_EQ(tile(66, 31), 125);
}

TEST(Level0Map, LargePicturesAreEqualAndDifferOnlyInTheirStems) {
  struct Copy {
    Cell topLeft;
    int32_t stem;
  };
  // Each copy gives a top-left corner and the number of 104 stem tiles below the picture.
  const Copy copies[] = {{{39, 14}, 2}, {{122, 15}, 1}, {{138, 13}, 3}};
  const int32_t wideFoot[5] = {32, 33, 34, 0, 0};
  for (const Copy& copy : copies) {
    expectLargePictureAt(tiles(), copy.topLeft);
    for (int32_t dc = 0; dc < 5; ++dc) {
      EXPECT_EQ(tile(copy.topLeft.c + dc, copy.topLeft.r + LargePictureRows), wideFoot[dc])
          << show(copy.topLeft);
    }
    // The stem hangs from the picture's third column and starts 7 rows below its top. For example,
    // (39, 14) starts at row 21; two 104s take it to row 23, which must be the surface tile 108.
    // The other copies need 1 or 3 cells because their tops are at rows 15 and 13.
    const int32_t stemCol = copy.topLeft.c + 2;
    int32_t r = copy.topLeft.r + 7;
    int32_t n = 0;
    while (tile(stemCol, r) == 104) ++n, ++r;
    EXPECT_EQ(n, copy.stem) << show(copy.topLeft);
    EXPECT_EQ(r, 23) << "stem reaches the surface of row 23";
    EXPECT_EQ(tile(stemCol, r), 108);
  }
}

// The stem entries are each large picture's last 104, at column topLeft.c + 2 on row 22: 41, 124
// and 140.
TEST(Level0Map, ScenerySitsOnASurfaceOrLedgeAndIsNothingToTheBoundMap) {
  const std::set<int32_t> standable = {107, 108, 92, 51};
  expectStandOn(tiles(),
                bottomCells({// decorations
                             {{35, 18}, 1},
                             {{91, 19}, 1},
                             {{80, 20}, 1},
                             {{9, 20}, 1},
                             {{28, 22}, 1},
                             {{56, 22}, 1},
                             {{57, 22}, 1},
                             {{74, 22}, 1},
                             {{20, 24}, 1},
                             {{33, 22}, 1},
                             {{83, 20}, 1},
                             // bottom rows of the smaller pictures
                             {{5, 23}, 2},
                             {{34, 22}, 2},
                             {{44, 22}, 4},
                             {{0, 23}, 2},
                             {{52, 30}, 2},
                             {{75, 22}, 2},
                             {{59, 30}, 2},
                             {{150, 22}, 2},
                             // last stem cells
                             {{41, 22}, 1},
                             {{124, 22}, 1},
                             {{140, 22}, 1}}),
                standable);
  // Every cell holding one of these scenery tiles must be 0 in the bound map, with no side bits
  // and no code.
  const std::set<int32_t> scenery = {229, 230, 231, 208, 232, 233, 234, 235, 236, 237,
                                     238, 240, 241, 95,  96,  32,  33,  34,  104};
  for (const Cell& cell : cellsWhere(tiles(), [&](int32_t v) { return scenery.count(v) > 0; })) {
    EXPECT_EQ(at(bounds(), cell), 0) << show(cell) << " holds scenery tile " << at(tiles(), cell);
  }
  // These cells match the tile counts in level0Facts: three 229s, five 230s and three 231s.
  const std::pair<int32_t, std::vector<Cell>> decorations[] = {
      {229, {{35, 18}, {91, 19}, {80, 20}}},
      {230, {{9, 20}, {28, 22}, {56, 22}, {57, 22}, {74, 22}}},
      {231, {{20, 24}, {33, 22}, {83, 20}}}};
  for (const auto& [t, cells] : decorations) {
    for (const Cell& cell : cells) EXPECT_EQ(at(tiles(), cell), t) << show(cell);
  }
  EXPECT_EQ(tile(150, 22), 95);
  EXPECT_EQ(tile(151, 22), 96);
}

// Every ledge cell is tile 51. The bitwise test lets a cell carry further side bits as well, such
// as (125, 22), which holds 11.
TEST(Level0Map, LedgesAndTheOneCellBlock) {
  for (const Cell& cell : joined({{{32, 20}},
                                  rowRun(33, 35, 19),
                                  rowRun(36, 37, 18),
                                  rowRun(87, 91, 20),
                                  {{119, 21}, {120, 20}, {121, 19}, {125, 22}},
                                  rowRun(129, 135, 17)})) {
    EXPECT_EQ(at(tiles(), cell), 51) << show(cell);
    EXPECT_TRUE(sidesAt(bounds(), cell) & SideTop) << show(cell);
  }
}

// ---------------------------------------------------------------- sides

TEST(Level0Bounds, SideBitTotalsAndRowsWithoutSides) {
  // bits[b] counts the cells whose raw value has bit b set; a cell holding 9 adds one to bits[0]
  // and one to bits[3].
  int32_t bits[4] = {};
  for (const auto& row : bounds()) {
    for (int32_t v : row) {
      for (int b = 0; b < 4; ++b) bits[b] += (v >> b) & 1;
    }
  }
  // These totals agree with sideCounts below: bit 0 is set in the values 1, 3, 9 and 11, giving
  // 186 + 25 + 13 + 1 = 225.
  EXPECT_EQ(bits[0], 225);
  EXPECT_EQ(bits[1], 48);
  EXPECT_EQ(bits[2], 19);
  EXPECT_EQ(bits[3], 41);
  // Side bits occur only in rows 14..31; every other row must be free of them.
  for (int32_t r = 0; r < 34; ++r) {
    bool any = false;
    for (int32_t c = 0; c < 159; ++c) any |= sides(c, r) != 0;
    EXPECT_EQ(any, r >= 14 && r <= 31) << "row " << r;
  }
}

// Each listed cell's low byte is compared with its value, including cells that must be 0, such as
// (51, 25) and (105, 24).
TEST(Level0Bounds, TerrainCells) {
  expectSpots(bounds(),
              {
                  {{0, 24}, 1},   {{7, 24}, 1},    {{8, 21}, 3},   {{10, 21}, 1},   {{8, 23}, 2},
                  {{10, 30}, 8},  {{11, 25}, 1},   {{13, 31}, 1},  {{14, 24}, 3},   {{14, 30}, 2},
                  {{18, 24}, 9},  {{22, 25}, 9},   {{23, 26}, 1},  {{27, 23}, 3},   {{27, 25}, 2},
                  {{32, 20}, 1},  {{33, 19}, 3},   {{36, 18}, 3},  {{37, 18}, 1},   {{50, 19}, 3},
                  {{52, 19}, 9},  {{50, 22}, 2},   {{52, 22}, 8},  {{61, 23}, 9},   {{62, 24}, 9},
                  {{63, 25}, 9},  {{64, 26}, 9},   {{64, 27}, 12}, {{62, 26}, 2},   {{62, 27}, 6},
                  {{63, 27}, 4},  {{52, 25}, 4},   {{51, 25}, 0},  {{51, 26}, 8},   {{65, 31}, 1},
                  {{66, 30}, 3},  {{73, 23}, 3},   {{78, 22}, 3},  {{79, 21}, 3},   {{84, 21}, 9},
                  {{85, 22}, 9},  {{85, 23}, 8},   {{76, 22}, 0},  {{77, 22}, 0},   {{78, 20}, 0},
                  {{78, 21}, 0},  {{93, 23}, 3},   {{94, 23}, 9},  {{94, 30}, 8},   {{103, 24}, 3},
                  {{103, 25}, 6}, {{104, 24}, 9},  {{105, 24}, 0}, {{106, 24}, 0},  {{105, 25}, 4},
                  {{107, 24}, 3}, {{108, 25}, 12}, {{116, 24}, 3}, {{116, 30}, 2},  {{119, 21}, 3},
                  {{120, 20}, 3}, {{121, 19}, 3},  {{120, 23}, 3}, {{125, 22}, 11}, {{144, 22}, 3},
                  {{145, 22}, 9}, {{158, 23}, 1},  {{95, 31}, 1},  {{115, 31}, 1},  {{139, 14}, 1},
                  {{123, 16}, 1}, {{40, 15}, 1},
              },
              boundLowByte);
}

// Each tile value implies its side bits, with named exceptions at the island and pillar ends.
// These match TerrainCells: 6 at (103, 25), 12 at (108, 25) and 1 at (10, 21).
TEST(Level0Bounds, TileAndBoundAgreeCellByCell) {
  forEachCell(tiles(), [](Cell cell) {
    const int32_t c = cell.c, r = cell.r;
    const int32_t t = at(tiles(), cell);
    const int32_t s = sidesAt(bounds(), cell);
    if (s != 0) {
      EXPECT_NE(t, 0) << show(cell) << " has sides over an empty tile";
    }
    switch (t) {
      case 108: EXPECT_EQ(s, 1) << show(cell); break;
      case 107: EXPECT_EQ(s, 3) << show(cell); break;
      case 92: EXPECT_EQ(s, (cell == Cell{10, 21}) ? 1 : 9) << show(cell); break;
      case 117: EXPECT_EQ(s, (cell == Cell{103, 25}) ? 6 : 2) << show(cell); break;
      case 101: EXPECT_EQ(s, (cell == Cell{108, 25}) ? 12 : 8) << show(cell); break;
      case 125:
      case 148:
      case 239: EXPECT_EQ(s, 0) << show(cell); break;
      // Fill carries bottom sides only in the island's row 25, columns 104..107, between the
      // raised ends.
      case 118: EXPECT_EQ(s, (r == 25 && c >= 104 && c <= 107) ? 4 : 0) << show(cell); break;
      // Tile 121 gets SideTop only where tile 166 lies directly above it.
      case 121: EXPECT_EQ(s, at(tiles(), {cell.c, cell.r - 1}) == 166 ? 1 : 0) << show(cell); break;
      case 166:
        // Tile 166 holds code 31 with SideTop in row 25 and is entirely 0 elsewhere.
        EXPECT_EQ(at(bounds(), cell), r == 25 ? boundCell(31, SideTop) : 0) << show(cell);
        break;
      default: break;
    }
  });
  // Of the 43 tiles numbered 121 in tileCounts, exactly 24 carry SideTop alone.
  int32_t basinFloors = 0;
  for (const Cell& cell : cellsWhere(tiles(), [](int32_t v) { return v == 121; })) {
    basinFloors += sidesAt(bounds(), cell) == SideTop;
  }
  EXPECT_EQ(basinFloors, 24);
}

// On each picture's top row the middle three columns (dc 1..3) hold code 27, which matches
// placement, e.g. (39, 14) gives columns 40..42 on row 14. The row below has only side 1 there,
// and rows +2..+5 are empty.
TEST(Level0Bounds, LargePicturesCarryTreesOnTheirTopAndAPlatformBelow) {
  for (Cell tl : {Cell{39, 14}, Cell{122, 15}, Cell{138, 13}}) {
    for (int32_t dc = 0; dc < 5; ++dc) {
      const bool middle = dc >= 1 && dc <= 3;
      EXPECT_EQ(code(tl.c + dc, tl.r), middle ? 27 : 0) << show(tl);
      EXPECT_EQ(sides(tl.c + dc, tl.r + 1), middle ? 1 : 0) << show(tl);
      EXPECT_EQ(code(tl.c + dc, tl.r + 1), 0) << show(tl);
      for (int32_t dr = 2; dr < 6; ++dr) EXPECT_EQ(at(bounds(), {tl.c + dc, tl.r + dr}), 0);
    }
  }
}

// ---------------------------------------------------------------- codes

TEST(Level0Bounds, StackedObjectsAndEmptyCellsAboveTheEnding) {
  // The upper one of two stacked objects is an object, not a subcode of the lower.
  for (Cell lower : {Cell{56, 12}, Cell{57, 12}, Cell{105, 15}, Cell{106, 15}}) {
    // 16 is the first object code. For example, (56, 12) has code 18 above it, from rowRun(56, 57,
    // 11) in placement.
    EXPECT_GE(code(lower.c, lower.r - 1), 16) << show(lower);
  }
  // Cells (150, 21) and (150, 22) lie directly below the 254 placed at (150, 20).
  EXPECT_EQ(code(10, 16), 0);
  EXPECT_EQ(code(150, 21), 0);
  EXPECT_EQ(code(150, 22), 0);
}

}  // namespace level0
}  // namespace

// The facts are built once, on the first call, by the lambda, and then shared by reference.
const PlayLevelFacts& level0Facts() {
  static const PlayLevelFacts facts = [] {
    PlayLevelFacts f("Level0", &QxLevel0Map, &QxLevel0Bounds, 34, 13);
    // Rows are written as run-length text, "value x count". Row 31's runs sum to 8 + 7 + 36 + 1 +
    // 14 + 1 + 28 + 21 + 43 = 159, the map's width.
    f.tellingRows = {
        {23,
         "237, 238, 0 x 3, 208, 236, 0, 117, 121, 101, 0 x 16, 107, 108 x 22, 125, 118, 148, 108 x "
         "8, "
         "92, 0 x 11, 107, 108 x 4, 125, 118 x 6, 101, 0 x 7, 107, 92, 0 x 25, 107, 108 x 23, 125, "
         "148, "
         "108 x 13"},
        {25,
         "118 x 8, 121 x 2, 101, 166 x 3, 117, 118 x 3, 148, 108 x 3, 92, 0 x 4, 117, 118 x 23, 51 "
         "x 11, "
         "148, 92, 0 x 7, 107, 125, 118 x 21, 101, 166 x 8, 117, 118 x 4, 101, 166 x 7, 117, 118 x "
         "42"},
        {31, "118 x 8, 121 x 7, 118 x 36, 148, 108 x 14, 125, 118 x 28, 121 x 21, 118 x 43"},
    };
    f.distinctTiles = 61;
    f.tileCounts = {{108, 118},
                    {107, 20},
                    {92, 14},
                    {117, 20},
                    {101, 21},
                    {125, 16},
                    {148, 10},
                    {121, 43},
                    {166, 138},
                    {239, 18},
                    {51, 42},
                    {32, 3},
                    {33, 3},
                    {34, 3},
                    {104, 6},
                    {95, 1},
                    {96, 1},
                    {229, 3},
                    {230, 5},
                    {231, 3},
                    // pair pictures: 20 cells in all
                    {208, 2},
                    {232, 2},
                    {233, 2},
                    {234, 2},
                    {235, 2},
                    {236, 2},
                    {237, 3},
                    {238, 3},
                    {240, 1},
                    {241, 1},
                    // the fill: every ground cell that no other rule names
                    {118, 1174}};
    // Each large-picture tile appears once per copy, so it is set to 3, overwriting any earlier
    // entry.
    for (int32_t t : largePictureTiles()) f.tileCounts[t] = 3;  // the large picture, three copies
    f.sideCounts = {{1, 186}, {2, 20}, {3, 25}, {4, 15}, {6, 2},
                    {8, 25},  {9, 13}, {11, 1}, {12, 2}};
    // These must agree with placement and subcodes. Code 16's cells there total 3 + 1 + 1 + 2 + 1
    // + 2 + 1 + 1 + 1 + 1 + 1 + 1 = 16, and code 27's three runs of three give 9.
    f.codeCounts = {{1, 13}, {2, 4},   {3, 1},  {16, 16}, {17, 6},  {18, 21}, {19, 13},
                    {27, 9}, {31, 18}, {32, 4}, {128, 4}, {192, 8}, {240, 1}, {254, 1}};
    // Row 10 holds the subcodes over (139..141, 11), and row 30 holds the objects at (54, 30) and
    // (57, 30).
    f.firstCodeRow = 10;
    f.lastCodeRow = 30;
    f.placement = {
        {240, {{3, 23}}, 1},
        {254, {{150, 20}}, 3},
        {16, rowRun(2, 4, 18), 6},
        {16, {{67, 23}}, 6},
        {16, {{68, 23}}, 5},
        {16, rowRun(81, 82, 17), 4},
        {16, {{104, 16}}, 8},
        {16, rowRun(105, 106, 14), 17},
        {16, {{107, 16}}, 8},
        {16, {{109, 20}}, 5},
        {16, {{112, 19}}, 6},
        {16, {{118, 15}}, 9},
        {16, {{119, 15}}, 6},
        {16, {{125, 21}}, 1},
        {17, {{131, 13}, {133, 13}}, 4},
        {17, rowRun(146, 147, 20), 3},
        {17, {{153, 20}}, 3},
        {17, {{152, 21}}, 2},
        {18, {{8, 17}}, 4},
        {18, rowRun(33, 35, 15), 4},
        {18, rowRun(56, 57, 11), 12},
        {18, rowRun(55, 58, 12), 11},
        {18, {{76, 19}}, 4},
        {18, {{78, 17}}, 5},
        {18, {{88, 16}}, 4},
        {18, {{95, 17}}, 8},
        {18, {{96, 18}}, 7},
        {18, rowRun(100, 101, 21), 4},
        {18, rowRun(105, 106, 15), 16},
        {18, rowRun(136, 137, 18), 5},
        {19, {{10, 17}}, 4},
        {19, {{14, 15}, {18, 15}}, 9},
        {19, {{25, 19}}, 7},
        {19, {{26, 20}}, 6},
        {19, {{41, 12}}, 3},
        {19, {{51, 17}}, 2},
        {19, {{124, 13}, {129, 14}, {135, 14}}, 3},
        {19, rowRun(139, 141, 11), 3},
        {27, joined({rowRun(40, 42, 14), rowRun(123, 125, 15), rowRun(139, 141, 13)}), 1},
        {31, joined({rowRun(11, 13, 25), rowRun(95, 102, 25), rowRun(109, 115, 25)})},
        {32, rowRun(56, 57, 18), 5},
        // between the island's raised ends: no floor until the pool's
        {32, rowRun(105, 106, 24), 7},
        {128, {{24, 25}, {57, 30}, {90, 23}, {132, 22}}, 1},
        {192,
         {{16, 23}, {25, 25}, {34, 18}, {43, 22}, {54, 30}, {90, 19}, {128, 22}, {132, 16}},
         1},
    };
    // Each entry gives cells, the subcode they hold, and the object code directly below them.
    // Subcode 1 covers 5 + 3 + 3 + 2 = 13 cells, which matches codeCounts.
    f.subcodes = {
        {joined({{{41, 11}, {51, 16}, {124, 12}, {129, 13}, {135, 13}}, rowRun(139, 141, 10)}), 1,
         19},
        {{{16, 22}, {25, 24}, {43, 21}}, 1, 192},
        {{{34, 17}, {90, 18}, {128, 21}, {132, 15}}, 2, 192},
        {{{54, 29}}, 3, 192},
        {{{57, 29}, {132, 21}}, 1, 128},
    };
    return f;
  }();
  return facts;
}

}  // namespace vesk::test

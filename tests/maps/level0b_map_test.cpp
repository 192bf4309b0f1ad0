// Level0b, the second play level: its tile map and its bound map, checked against the
// layout's own figures (sizes, counts, telling rows, listed cells, heights).

#include <gtest/gtest.h>

#include <set>

#include "content/maps/QxLevel0b.h"
#include "tests/maps/play_map_facts.h"

namespace vesk::test {
namespace {
// This map's helpers take the names that the other maps' take: the test files
// of a folder compile together, a few to a unit.
namespace level0b {

// tiles() and bounds() return the two maps every test here reads; tile, sides and code each read
// one cell, column first, then row.
const MapRows& tiles() { return QxLevel0bMap(); }
const MapRows& bounds() { return QxLevel0bBounds(); }
int32_t tile(int32_t c, int32_t r) { return at(tiles(), {c, r}); }
int32_t sides(int32_t c, int32_t r) { return sidesAt(bounds(), {c, r}); }
int32_t code(int32_t c, int32_t r) { return codeAt(bounds(), {c, r}); }

// Each entry is a cell as {column, row} and the tile it must hold. (110, 24) and (131, 26) are
// listed under two headings, so the same check runs twice.
TEST(Level0bMap, ListedCells) {
  expectSpots(tiles(), {
                           // no end or wall at the map's edges
                           {{0, 23}, 108},
                           {{158, 23}, 108},
                           {{0, 33}, 118},
                           {{158, 33}, 118},
                           // surfaces under platforms keep their tiles
                           {{53, 23}, 108},
                           {{64, 23}, 108},
                           {{61, 19}, 108},
                           {{63, 19}, 108},
                           {{95, 30}, 108},
                           // the one-column step and the two-column ground beside pit 2
                           {{110, 24}, 92},
                           {{110, 25}, 101},
                           {{109, 24}, 148},
                           {{131, 26}, 92},
                           {{132, 26}, 117},
                           {{120, 25}, 107},
                           {{121, 25}, 92},
                           {{120, 26}, 125},
                           // pits
                           {{122, 26}, 243},
                           {{126, 26}, 239},
                           {{126, 33}, 242},
                           {{123, 29}, 245},
                           {{10, 23}, 239},
                           {{16, 33}, 242},
                           // variants and single pictures
                           {{33, 26}, 121},
                           {{122, 25}, 90},
                           {{110, 24}, 92},
                           {{131, 26}, 92},
                           // platforms drawn in their own pattern
                           {{53, 19}, 107},
                           {{54, 19}, 108},
                           {{64, 19}, 92},
                           {{53, 22}, 117},
                           {{54, 22}, 118},
                           {{64, 22}, 101},
                           {{61, 15}, 107},
                           {{63, 18}, 101},
                           {{94, 29}, 107},
                           {{95, 29}, 108},
                           {{96, 29}, 92},
                           {{132, 24}, 107},
                           {{133, 26}, 101},
                           {{143, 23}, 107},
                           {{144, 25}, 101},
                           // large pictures' feet and stems
                           {{7, 20}, 34},
                           {{5, 20}, 0},
                           {{7, 21}, 35},
                           {{7, 22}, 35},
                           {{42, 21}, 32},
                           {{44, 22}, 104},
                           {{55, 18}, 104},
                           {{89, 27}, 34},
                           {{89, 29}, 35},
                           {{137, 27}, 35},
                           {{135, 24}, 32},
                           // blocks on the ground
                           {{34, 22}, 51},
                           {{141, 26}, 51},
                           {{142, 26}, 51},
                           {{142, 25}, 51},
                       });
  // Column 121 holds tile 101 from row 26 down to the last row, 33. This is the same span that
  // GroundLineRuns checks as the face {121, 26, 33, 8}.
  for (int32_t r = 26; r < 34; ++r) EXPECT_EQ(tile(121, r), 101) << r;
}

TEST(Level0bMap, LargePicturesAreEqualAboveTheirFeet) {
  // These five top-left cells are the five copies that level0bFacts counts when it sets each
  // large-picture tile to 5.
  for (Cell tl : {Cell{5, 14}, Cell{42, 15}, Cell{53, 11}, Cell{87, 21}, Cell{135, 18}}) {
    expectLargePictureAt(tiles(), tl);
  }
}

TEST(Level0bMap, SmallPicturesStandOnSomething) {
  // Only these four tiles count as footing. The bottoms below include the feet and stems of the
  // large pictures, (7, 22), (44, 22), (55, 18), (89, 29) and (137, 27), and the blocks (34, 22),
  // (141, 26) and (142, 26).
  const std::set<int32_t> standable = {107, 108, 92, 51};
  // Bottom rows of the small pictures (one per cell) and the last cells of the stems.
  const std::vector<Cell> bottoms = {
      {5, 22},   {9, 22},   {24, 26},  {38, 22},  {51, 22},  {60, 18},  {62, 14},  {76, 24},
      {103, 26}, {132, 23}, {144, 22}, {37, 22},  {43, 22},  {69, 22},  {71, 9},   {103, 15},
      {85, 29},  {107, 22}, {111, 25}, {116, 25}, {128, 25}, {136, 27}, {139, 27}, {45, 22},
      {70, 22},  {18, 22},  {19, 22},  {99, 29},  {100, 29}, {154, 22}, {155, 22}, {145, 25},
      {146, 25}, {150, 22}, {151, 22}, {7, 22},   {44, 22},  {55, 18},  {89, 29},  {137, 27},
      {34, 22},  {141, 26}, {142, 26}};
  expectStandOn(tiles(), bottoms, standable);
}

// ---------------------------------------------------------------- sides

TEST(Level0bBounds, GroundLineRuns) {
  // Rows 0 to 8 carry no side bits in any of the 159 columns, so nothing solid reaches the top
  // nine rows.
  for (int32_t r = 0; r <= 8; ++r) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(sides(c, r), 0) << show({c, r});
  }
  // A run starts at column c0 of row r. "1 x 9, 9" means nine cells of 1 and then one 9, so {0,
  // 23, "1 x 9, 9"} covers columns 0 to 9.
  struct RunRow {
    int32_t c0;
    int32_t r;
    const char* values;
  };
  // Worked row 23: the telling row puts 108 in columns 0 to 8 and 92 in column 9.
  // TileAndBoundAgree gives 108 SideTop and a 92 that is not a platform end the value 9, which
  // matches "1 x 9, 9". The 239 tiles in columns 10 to 16 carry nothing, so the floor continues
  // one row lower with {10, 24, "1 x 7"}.
  const RunRow runs[] = {
      {0, 23, "1 x 9, 9"},
      {10, 24, "1 x 7"},
      {17, 23, "3, 1 x 3, 9"},
      {22, 27, "1 x 7"},
      {29, 26, "3"},
      {30, 25, "3"},
      {31, 24, "3"},
      {32, 23, "3, 1 x 41, 9"},
      {75, 25, "1, 1, 9"},
      {78, 27, "1, 9"},
      {80, 29, "1, 1, 9"},
      {83, 30, "1 x 19"},
      {94, 29, "3, 1, 9"},
      {102, 27, "3, 1, 1"},
      {105, 23, "3, 1 x 3, 9"},
      {110, 24, "9"},
      {111, 26, "1 x 9"},
      {120, 25, "3, 9"},
      {122, 27, "1 x 5"},
      {127, 26, "3, 1 x 3, 9"},
      {132, 27, "1 x 3, 9"},
      {136, 28, "1 x 4"},
      {140, 27, "3, 1, 1"},
      {141, 26, "3"},
      {142, 25, "11"},
      {143, 26, "3, 1 x 3"},
      {147, 24, "3"},
      {148, 23, "3, 1 x 10"},
  };
  // Runs compare only the low byte of each bound cell, so an object code stored in the same cell
  // does not upset them.
  for (const RunRow& run : runs)
    expectRunsFrom(bounds(), {run.c0, run.r}, run.values, boundLowByte);
  // A face gives column c one value from row r1 through r2. For example, {9, 24, 33, 8} is the ten
  // cells under the end of the first run, down to the last row.
  struct Face {
    int32_t c, r1, r2, value;
  };
  const Face faces[] = {{9, 24, 33, 8},   {17, 24, 33, 2},  {21, 24, 26, 8},  {74, 24, 24, 8},
                        {77, 26, 26, 8},  {79, 28, 28, 8},  {102, 28, 29, 2}, {105, 24, 26, 2},
                        {110, 25, 25, 8}, {121, 26, 33, 8}, {127, 27, 33, 2}, {147, 25, 25, 2}};
  for (const Face& f : faces) {
    for (int32_t r = f.r1; r <= f.r2; ++r) EXPECT_EQ(sides(f.c, r), f.value) << show({f.c, r});
  }
  // Rises of one row have only their corner cell as a face.
  EXPECT_EQ(sides(29, 27), 0);
  // Column 82 holds 9 on row 29 and nothing on row 30, while the run {83, 30, "1 x 19"} starts in
  // the next column.
  EXPECT_EQ(sides(82, 29), 9);
  EXPECT_EQ(sides(82, 30), 0);
  EXPECT_EQ(sides(143, 26), 3);
  // A platform does not change the ground beside it.
  EXPECT_EQ(sides(131, 26), 9);
}

TEST(Level0bBounds, PlatformRuns) {
  struct RunRow {
    int32_t r;
    int32_t c0;
    const char* values;
  };
  const RunRow runs[] = {
      {22, 34, "3"},        {19, 36, "1"},      {18, 37, "3"},        {17, 38, "3, 1, 1"},
      {16, 43, "1 x 3"},    {14, 48, "1, 1"},   {19, 53, "1 x 12"},   {12, 54, "1 x 3"},
      {15, 61, "1 x 3"},    {12, 66, "1"},      {11, 67, "3"},        {10, 68, "3, 3, 1, 1"},
      {9, 74, "3, 1, 1"},   {12, 80, "1 x 3"},  {16, 84, "1, 1"},     {18, 86, "1, 1"},
      {22, 88, "1 x 3"},    {20, 94, "1 x 4"},  {21, 99, "1 x 4"},    {17, 99, "1, 1"},
      {16, 101, "3, 1, 1"}, {21, 114, "1"},     {20, 115, "3, 1, 1"}, {19, 118, "3, 1"},
      {24, 132, "1, 1"},    {19, 136, "1 x 3"}, {23, 143, "1, 1"},
  };
  // cells counts every cell the runs yield, so a run string that parses to the wrong length
  // changes the total. The 27 runs add up to 74; for example, "1 x 12" at row 19 covers columns 53
  // to 64, and "3, 3, 1, 1" covers four cells.
  int32_t cells = 0;
  for (const RunRow& run : runs) {
    for (const Cell& cell : expectRunsFrom(bounds(), {run.c0, run.r}, run.values, boundLowByte)) {
      ++cells;
      // No platform cell may carry SideRight, and each one must lie over a drawn tile.
      EXPECT_FALSE(sidesAt(bounds(), cell) & SideRight) << show(cell);
      EXPECT_NE(at(tiles(), cell), 0) << show(cell);
    }
  }
  EXPECT_EQ(cells, 74);
}

TEST(Level0bBounds, TileAndBoundAgree) {
  // These are the columns under the platform ends whose 117 or 101 tiles carry no side, unlike the
  // same tiles in the ground. block(53, 53, 20, 22) is one column over rows 20 to 22, which is
  // three cells.
  std::set<Cell> platformWalls;
  for (const Cell& cell :
       joined({block(53, 53, 20, 22), block(64, 64, 20, 22), block(61, 61, 16, 18),
               block(63, 63, 16, 18), block(132, 132, 25, 26), block(133, 133, 25, 26),
               block(143, 143, 24, 25), block(144, 144, 24, 25)})) {
    platformWalls.insert(cell);
  }
  // Four blocks of three rows and four of two give 4 × 3 + 4 × 2 = 20. An overlap or a wrong span
  // would change the set's size.
  EXPECT_EQ(platformWalls.size(), 20u);
  // At these eight platform corners a 107 or 92 tile carries only 1, not the 3 or 9 it carries on
  // a ground edge. (53, 19) and (64, 19) are the two ends of the "1 x 12" run in PlatformRuns.
  const std::set<Cell> platformEnds = {{53, 19},  {64, 19},  {61, 15},  {63, 15},
                                       {132, 24}, {133, 24}, {143, 23}, {144, 23}};
  int32_t blocksWithoutTop = 0;
  // Each cell's tile decides the side bits it must carry, and no cell anywhere may carry
  // SideBottom.
  forEachCell(tiles(), [&](Cell cell) {
    const int32_t t = at(tiles(), cell);
    const int32_t s = sidesAt(bounds(), cell);
    if (s != 0) {
      EXPECT_NE(t, 0) << show(cell) << " has sides over an empty tile";
    }
    EXPECT_EQ(s & SideBottom, 0) << show(cell);
    switch (t) {
      case 108: EXPECT_EQ(s, SideTop) << show(cell); break;
      case 107: EXPECT_EQ(s, platformEnds.count(cell) ? 1 : 3) << show(cell); break;
      case 92: EXPECT_EQ(s, platformEnds.count(cell) ? 1 : 9) << show(cell); break;
      case 117: EXPECT_EQ(s, platformWalls.count(cell) ? 0 : 2) << show(cell); break;
      case 101: EXPECT_EQ(s, platformWalls.count(cell) ? 0 : 8) << show(cell); break;
      case 118:
      case 121:
      case 125:
      case 148:
      case 239:
      case 243: EXPECT_EQ(s, 0) << show(cell); break;
      case 242:
      case 244:
        // A 242 or 244 cell must hold the water object (code 31 with SideTop) only when the tile
        // directly above it is a pit top, 239 or 243; otherwise its bound cell must be 0. The
        // placement's rowRun(10, 16, 24) lies under the seven 239 tiles of row 23.
        EXPECT_EQ(at(bounds(), cell), at(tiles(), {cell.c, cell.r - 1}) == 239 ||
                                              at(tiles(), {cell.c, cell.r - 1}) == 243
                                          ? boundCell(31, SideTop)
                                          : 0)
            << show(cell);
        break;
      // Exactly one 51 block may lack a top side.
      case 51: blocksWithoutTop += (s & SideTop) == 0; break;
      default: break;
    }
  });
  // That block is (142, 26), which lies under the block (142, 25) that holds 11.
  EXPECT_EQ(blocksWithoutTop, 1);
  EXPECT_EQ(sides(142, 26), 0);
  EXPECT_EQ(sides(142, 25), 11);
  // Four large pictures carry trees and a platform; the one at (5, 14) carries nothing.
  for (Cell tl : {Cell{42, 15}, Cell{53, 11}, Cell{87, 21}, Cell{135, 18}}) {
    // The three cells right of each top-left, on its top row, hold code 27, and the row below them
    // holds SideTop. For (42, 15) that means columns 43 to 45 of row 15, which is the placement
    // rowRun(43, 45, 15).
    for (int32_t dc = 1; dc <= 3; ++dc) {
      EXPECT_EQ(code(tl.c + dc, tl.r), 27) << show(tl);
      EXPECT_EQ(sides(tl.c + dc, tl.r + 1), SideTop) << show(tl);
    }
  }
  // The picture at (5, 14) is checked as five columns by nine rows, 45 cells, each with bound
  // value 0.
  for (const Cell& cell : block(5, 9, 14, 22)) EXPECT_EQ(at(bounds(), cell), 0) << show(cell);
  // Enemies start in two of the small pictures.
  EXPECT_EQ(tile(111, 25), 231);
  // Their subcode 1 sits one row up, at (111, 24) and (136, 26), as the subcodes list of
  // level0bFacts states.
  EXPECT_EQ(code(111, 25), 128);
  EXPECT_EQ(tile(136, 27), 231);
  EXPECT_EQ(code(136, 27), 128);
}

// ---------------------------------------------------------------- codes

TEST(Level0bBounds, TheMarkerAndCellsWithoutSubcodes) {
  EXPECT_EQ(sides(46, 23), SideTop);  // the marker stands on the long run
  // Object 19 at (95, 11) has no subcode above it. The one at (95, 13) has subcode 1 at (95, 12).
  EXPECT_EQ(code(95, 10), 0);
  for (int32_t r : {10, 14, 18, 21}) EXPECT_EQ(code(143, r), 0) << "hidden logs have no subcodes";
  // Object 254 at (150, 20) has no code in the two cells below it.
  EXPECT_EQ(code(150, 21), 0);
  EXPECT_EQ(code(150, 22), 0);
}

}  // namespace level0b
}  // namespace

// The facts are built once, by a lambda that initializes a function-local static, so every caller
// gets the same object.
const PlayLevelFacts& level0bFacts() {
  static const PlayLevelFacts facts = [] {
    PlayLevelFacts f("Level0b", &QxLevel0bMap, &QxLevel0bBounds, 34, 9);
    // Each telling row lists a whole row from column 0 in the run notation. Row 23's counts add to
    // 159 (9 + 1 + 7 + 1 + 3 + 1 + 10 + 1 + 41 + … + 10), and so do row 33's (9 + 1 + 7 + 1 + 103
    // + 1 + 1 + 4 + 1 + 31).
    f.tellingRows = {
        {23,
         "108 x 9, 92, 239 x 7, 107, 108 x 3, 92, 0 x 10, 107, 108 x 41, 92, 0 x 12, 67, 191, 77, "
         "78, 60, "
         "0 x 13, 107, 108 x 3, 92, 0 x 22, 229, 0 x 2, 27, 28, 29, 30, 31, 0 x 3, 107, 92, 0 x 3, "
         "107, "
         "108 x 10"},
        {27,
         "118 x 9, 101, 242 x 7, 117, 118 x 3, 148, 108 x 7, 125, 118 x 47, 148, 108, 92, 0 x 9, "
         "34, "
         "0 x 12, 107, 108 x 2, 125, 118 x 15, 101, 244, 242 x 4, 117, 118 x 3, 148, 108 x 3, 92, "
         "231, 35, "
         "0, 231, 107, 108 x 2, 125, 118 x 15"},
        {33, "118 x 9, 101, 242 x 7, 117, 118 x 103, 101, 244, 242 x 4, 117, 118 x 31"},
    };
    f.distinctTiles = 63;
    f.tileCounts = {{121, 1},
                    {108, 135},
                    {107, 18},
                    {92, 16},
                    {117, 33},
                    {101, 35},
                    {125, 11},
                    {148, 9},
                    {239, 11},
                    {242, 97},
                    {243, 1},
                    {244, 7},
                    {245, 1},
                    {51, 46},
                    {32, 3},
                    {33, 3},
                    {34, 5},
                    {35, 7},
                    {104, 2},
                    {229, 11},
                    {230, 2},
                    {231, 12},
                    {234, 3},
                    {235, 3},
                    {208, 3},
                    {236, 3},
                    {89, 1},
                    {90, 2},
                    {99, 1},
                    {100, 1},
                    {95, 1},
                    {96, 1},
                    // the fill: the rest of the ground and the inside of the platforms
                    {118, 1115}};
    // This runs after the list, so each large-picture tile is set to 5 even if it was listed
    // above.
    for (int32_t t : largePictureTiles()) f.tileCounts[t] = 5;  // the large picture, five copies
    // These counts add to 286 cells that carry side bits.
    f.sideCounts = {{1, 200}, {2, 23}, {3, 25}, {8, 25}, {9, 12}, {11, 1}};
    // Code 31 has 12 cells: seven from rowRun(10, 16, 24) and five from rowRun(122, 126, 27). Code
    // 27 has four runs of three. Code 1 has 10 cells: five subcodes over objects 19, one over 192,
    // three over 128, and the marker.
    f.codeCounts = {{1, 10},  {2, 4},  {3, 1},   {4, 1},   {16, 14}, {18, 8},  {19, 9},  {27, 12},
                    {31, 12}, {32, 1}, {128, 4}, {129, 6}, {176, 4}, {192, 6}, {240, 1}, {254, 1}};
    // Row 2 is the highest row with a code: the subcode above object 19 at (75, 3). Row 29 is the
    // lowest: object 128 at (83, 29).
    f.firstCodeRow = 2;
    f.lastCodeRow = 29;
    // Each entry gives a code, the cells that hold it and, where listed, a third number. The cells
    // per code add up to codeCounts; for example, code 16 is 3 + 7 + 1 + 3 = 14.
    f.placement = {
        {240, {{3, 22}}, 1},
        {254, {{150, 20}}, 3},
        {16, rowRun(0, 2, 18), 5},
        {16, rowRun(56, 62, 22), 1},
        {16, {{81, 11}}, 1},
        {16, rowRun(152, 154, 22), 1},
        {18, {{13, 14}}, 10},
        {18, {{13, 17}}, 7},
        {18, rowRun(38, 40, 13), 4},
        {18, rowRun(115, 117, 16), 4},
        {19, {{19, 22}}, 1},
        {19, {{44, 13}, {55, 9}, {89, 19}, {137, 16}}, 3},
        {19, {{75, 3}}, 6},
        {19, {{95, 11}}, 9},
        {19, {{95, 13}}, 7},
        {19, {{102, 15}}, 1},
        {27,
         joined({rowRun(43, 45, 15), rowRun(54, 56, 11), rowRun(88, 90, 21), rowRun(136, 138, 18)}),
         1},
        {31, joined({rowRun(10, 16, 24), rowRun(122, 126, 27)})},
        {32, {{13, 22}}, 2},
        {128, {{28, 26}, {83, 29}, {111, 25}, {136, 27}}, 1},
        {129, {{51, 12}}, 11},
        {129, {{77, 19}}, 6},
        {129, {{84, 6}}, 10},
        {129, {{107, 13}}, 10},
        {129, {{125, 16}}, 11},
        {129, {{140, 15}}, 12},
        {176, {{143, 11}}, 12},
        {176, {{143, 15}}, 8},
        {176, {{143, 19}}, 4},
        {176, {{143, 22}}, 1},
        {192, {{22, 26}, {39, 16}, {57, 18}, {85, 15}, {116, 19}, {141, 25}}, 1},
    };
    // Each entry lists subcode cells, the subcode they hold, and the code of the object one row
    // below; for example, (44, 12) holds 1 above object 19 at (44, 13). The marker at (46, 22) is
    // given code 0 and stands over the floor cell (46, 23).
    f.subcodes = {
        {{{44, 12}, {55, 8}, {89, 18}, {95, 12}, {137, 15}}, 1, 19},
        {{{75, 2}}, 2, 19},
        {{{22, 25}}, 1, 192},
        {{{39, 15}, {116, 18}, {141, 24}}, 2, 192},
        {{{85, 14}}, 3, 192},
        {{{57, 17}}, 4, 192},
        {{{83, 28}, {111, 24}, {136, 26}}, 1, 128},
        {{{46, 22}}, 1, 0},  // the marker
    };
    return f;
  }();
  return facts;
}

}  // namespace vesk::test

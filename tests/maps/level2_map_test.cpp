// Level2, the last play level: its tile map and its bound map, checked against the
// layout's own figures (sizes, counts, telling rows, listed cells, heights).

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/maps/QxLevel2.h"
#include "tests/maps/play_map_facts.h"

namespace vesk::test {
namespace {
// This map's helpers take the names that the other maps' take: the test files
// of a folder compile together, a few to a unit.
namespace level2 {

// Shorthands over the two maps so that the tests name cells as (column, row). sides and code both
// read the bound map, through sidesAt and codeAt.
const MapRows& tiles() { return QxLevel2Map(); }
const MapRows& bounds() { return QxLevel2Bounds(); }
int32_t tile(int32_t c, int32_t r) { return at(tiles(), {c, r}); }
int32_t sides(int32_t c, int32_t r) { return sidesAt(bounds(), {c, r}); }
int32_t code(int32_t c, int32_t r) { return codeAt(bounds(), {c, r}); }

// The three tiles that fill the ground's interior. The edge and block tests accept any of them.
bool isFill(int32_t t) { return t == 199 || t == 200 || t == 215; }

// The hazards zigzag through the two fields: every five columns in the first, every four in the
// second.
std::vector<Cell> hazardCells() {
  // Yields cells in column order, not row order, so tests sort it before comparing with
  // cellsWhere. First field, k = (c - 65) % 5: 65 gives row 28, 66 row 27, 67 row 26, 68 row 27,
  // 69 and 70 row 28. The first field gives 35 cells.
  std::vector<Cell> cells;
  for (int32_t c = 65; c <= 99; ++c) {
    const int32_t k = (c - 65) % 5;
    cells.push_back({c, k == 0 || k == 4 ? 28 : k == 2 ? 26 : 27});
  }
  for (int32_t c = 134; c <= 146; ++c) {
    // Second field, k = (c - 134) % 4: 134 gives row 28, 135 row 27, 136 row 26, 137 row 27, then
    // it repeats. Its 13 cells bring the total to the 48 that the codes test checks.
    const int32_t k = (c - 134) % 4;
    cells.push_back({c, k == 0 ? 28 : k == 2 ? 26 : 27});
  }
  return cells;
}

TEST(Level2Map, EmptyRowsThreeHighBlocksAndFullRowsAtTheBottom) {
  for (int32_t r : {8, 9}) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(tile(c, r), 0) << show({c, r});
  }
  // Row 7 holds only the three 188 cells at columns 34-36, the first entry of the 188 blocks
  // listed in VariantsAndBlocksStandInTheirListedCells.
  for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(tile(c, 7), (c >= 34 && c <= 36) ? 188 : 0) << c;
  for (int32_t r = 28; r <= 32; ++r) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_NE(tile(c, r), 0) << show({c, r});
  }
}

TEST(Level2Map, GroundRunsOnPastBothEdges) {
  EXPECT_EQ(tile(0, 24), 212);
  EXPECT_EQ(tile(158, 26), 196);
  // Column 0 holds fill from row 25 and column 158 from row 27, in each case down to row 32, below
  // their surface tiles at rows 24 and 26.
  for (int32_t r = 25; r < 33; ++r) EXPECT_TRUE(isFill(tile(0, r))) << r;
  for (int32_t r = 27; r < 33; ++r) EXPECT_TRUE(isFill(tile(158, r))) << r;
}

TEST(Level2Map, PitsReachTheBottomRowAndPit3HasItsOwnTiles) {
  struct Pit {
    int32_t c1, c2, top;
    int32_t firstTop;
    // A run string expanded by expandRuns. The ASSERT requires it to give one tile per row from
    // top + 1 through 32: "165, 174, 165, 174, 165, 174 x 3" gives 8 entries, matching 32 - 24.
    const char* firstColumn;  // from the row below the top
    int32_t rim, wall;
  };
  const Pit pits[] = {
      {14, 16, 24, 149, "165, 174, 165, 174, 165, 174 x 3", 213, 216},
      {23, 29, 24, 149, "165, 174, 165, 174, 165, 174 x 3", 213, 216},
      {110, 111, 26, 150, "171, 177, 182, 177 x 3", 224, 226},
      {115, 117, 26, 149, "165, 174, 165, 174, 165, 165", 213, 216},
  };
  for (const Pit& p : pits) {
    EXPECT_EQ(tile(p.c1, p.top), p.firstTop) << p.c1;
    const auto first = expandRuns(p.firstColumn);
    // The size is asserted before indexing, so a short string cannot make the loop read past
    // first.
    ASSERT_EQ(first.size(), size_t(32 - p.top)) << p.c1;
    for (int32_t r = p.top + 1; r <= 32; ++r) {
      EXPECT_EQ(tile(p.c1, r), first[size_t(r - p.top - 1)]) << show({p.c1, r});
      for (int32_t c = p.c1 + 1; c <= p.c2; ++c) EXPECT_EQ(tile(c, r), 166) << show({c, r});
      // The left wall tile differs per pit, but the right side is always 217. Only the third pit
      // (110-111) uses 224 and 226 for rim and wall, and 150 for its first top cell.
      EXPECT_EQ(tile(p.c1 - 1, r), p.wall) << show({p.c1 - 1, r});
      EXPECT_EQ(tile(p.c2 + 1, r), 217) << show({p.c2 + 1, r});
    }
    for (int32_t c = p.c1 + 1; c <= p.c2; ++c) EXPECT_EQ(tile(c, p.top), 150) << show({c, p.top});
    EXPECT_EQ(tile(p.c1 - 1, p.top), p.rim);
    EXPECT_EQ(tile(p.c2 + 1, p.top), 214);
  }
}

TEST(Level2Map, TheRaisedBlockIsDrawnSolid) {
  // The block spans columns 48 to 55 and rows 19 to 26, with the same outline that Level2Bounds'
  // box strings give for these cells.
  EXPECT_EQ(tile(48, 19), 195);
  for (int32_t c = 49; c <= 54; ++c) EXPECT_EQ(tile(c, 19), 196) << c;
  EXPECT_EQ(tile(55, 19), 197);
  for (int32_t r = 20; r <= 25; ++r) {
    EXPECT_EQ(tile(48, r), 202) << r;
    EXPECT_EQ(tile(55, r), 201) << r;
    for (int32_t c = 49; c <= 54; ++c) EXPECT_TRUE(isFill(tile(c, r))) << show({c, r});
  }
  EXPECT_EQ(tile(52, 24), 199);
  EXPECT_EQ(tile(48, 26), 203);
  EXPECT_EQ(tile(55, 26), 222);
}

TEST(Level2Map, HazardFieldsRepeatEveryFiveAndEveryFourColumns) {
  EXPECT_EQ(tile(69, 28), 223);
  EXPECT_EQ(tile(70, 28), 223);
  EXPECT_EQ(tile(137, 28), 225);
  EXPECT_EQ(tile(138, 28), 223);
  EXPECT_EQ(tile(139, 28), 225);
  // tiles() is indexed [row][column]. Columns 134 to 146 give 13 tiles, the same count as the
  // expanded string (1 + 3 + 1 + 3 + 1 + 3 + 1).
  EXPECT_EQ(std::vector<int32_t>(tiles()[28].begin() + 134, tiles()[28].begin() + 147),
            expandRuns("223, 225 x 3, 223, 225 x 3, 223, 225 x 3, 223"));
  const std::set<int32_t> emptyInRow27 = {65, 69, 70, 74, 75, 79,  80,  84,  85,
                                          89, 90, 94, 95, 99, 134, 138, 142, 146};
  for (int32_t r = 27; r <= 32; ++r) {
    for (int32_t c = 0; c < 159; ++c) {
      // Compares two booleans, so a cell must be empty exactly when it lies in row 27 at a listed
      // column. Rows 28 to 32 may have no empty cell at all.
      EXPECT_EQ(tile(c, r) == 0, r == 27 && emptyInRow27.count(c) > 0) << show({c, r});
    }
  }
}

struct LargeCopy {
  // topLeft may have a negative column. Cells left of column 0 are skipped.
  Cell topLeft;
  int32_t corner;  // tile at (c, r)
  // Cells given in map coordinates, not picture coordinates, that override the picture and corner.
  std::vector<std::pair<Cell, int32_t>> changes;
  int32_t stemTile;
  int32_t stemCells;  // below the foot, stem base included
  bool base;
  std::vector<int32_t> platformColumns;  // picture columns with SideTop in picture row 1
};

const std::vector<LargeCopy>& largeCopies() {
  // Built once and shared. In the first copy at (-1, 14), stemCells 3 gives last = 14 + 6 + 3 =
  // 23, so stem column 1 holds 104 in rows 21 to 23 and needs SideTop at (1, 24).
  static const std::vector<LargeCopy> copies = {
      {{-1, 14}, 2, {}, 104, 3, false, {1, 2, 3}},
      {{18, 14}, 0, {}, 104, 3, true, {1, 2, 3}},
      {{38, 10}, 0, {{{40, 16}, 110}}, 122, 2, false, {1, 2, 3}},
      {{50, 10}, 0, {{{53, 11}, 189}}, 104, 2, true, {}},
      {{61, 17}, 0, {{{64, 18}, 189}}, 104, 2, true, {2}},
      {{106, 16}, 2, {}, 104, 3, false, {2}},
      {{111, 17}, 2, {}, 104, 2, false, {2}},
      {{128, 16}, 2, {}, 104, 3, false, {2}},
  };
  return copies;
}

TEST(Level2Map, EightLargePicturesWithTheirChangesStemsAndBases) {
  const int32_t picture[7][5] = {
      {0, 3, 52, 5, 6},     {59, 76, 189, 190, 11}, {67, 191, 77, 78, 60}, {68, 18, 192, 20, 21},
      {22, 23, 24, 25, 26}, {27, 28, 29, 30, 31},   {32, 33, 34, 0, 0}};
  for (const LargeCopy& copy : largeCopies()) {
    const Cell tl = copy.topLeft;
    for (int32_t dr = 0; dr < 7; ++dr) {
      for (int32_t dc = 0; dc < 5; ++dc) {
        const Cell cell{tl.c + dc, tl.r + dr};
        if (cell.c < 0) continue;  // cut by the left edge
        // The corner replaces the picture's top-left 0, so copies differ there. Any listed change
        // then overrides whatever came first.
        int32_t want = (dr == 0 && dc == 0) ? copy.corner : picture[dr][dc];
        for (const auto& [changed, t] : copy.changes) {
          if (changed == cell) want = t;
        }
        if (dr == 6 && dc >= 3) continue;  // beside the foot: other scenery may stand there
        EXPECT_EQ(at(tiles(), cell), want) << show(tl) << " at " << show(cell);
      }
    }
    const int32_t stemCol = tl.c + 2;
    // The stem runs from the row below the picture (r + 7) to last. Only last can become the base
    // tile 194, with 193 to its left.
    const int32_t last = tl.r + 6 + copy.stemCells;
    for (int32_t r = tl.r + 7; r < last; ++r)
      EXPECT_EQ(tile(stemCol, r), copy.stemTile) << show({stemCol, r});
    EXPECT_EQ(tile(stemCol, last), copy.base ? 194 : copy.stemTile) << show(tl);
    if (copy.base) {
      EXPECT_EQ(tile(stemCol - 1, last), 193) << show(tl);
    }
    EXPECT_TRUE(sides(stemCol, last + 1) & SideTop) << "the stem reaches a surface: " << show(tl);
    for (int32_t dc = 0; dc < 5; ++dc) {
      if (tl.c + dc < 0) continue;
      const bool platform =
          std::count(copy.platformColumns.begin(), copy.platformColumns.end(), dc) > 0;
      // Only picture row 1 is checked for sides: the platform columns must hold exactly SideTop
      // and the others no side. Code 27 sits in picture row 0 over columns 1 to 3, the cells that
      // level2Facts' placement gives as rowRun(0, 2, 14) for the clipped copy.
      EXPECT_EQ(sides(tl.c + dc, tl.r + 1), platform ? SideTop : 0) << show(tl) << " column " << dc;
      EXPECT_EQ(code(tl.c + dc, tl.r), (dc >= 1 && dc <= 3) ? 27 : 0)
          << show(tl) << " column " << dc;
    }
  }
  // The clipped copy: column 0 holds its second column.
  const std::vector<int32_t> column0 = {3, 76, 191, 18, 23, 28, 33};
  for (int32_t i = 0; i < 7; ++i) EXPECT_EQ(tile(0, 14 + i), column0[size_t(i)]);
  // (110, 17) is column 4 of picture row 1 of the copy at (106, 16). The next copy's corner 2 sits
  // right beside it at (111, 17), so the two copies touch.
  EXPECT_EQ(tile(110, 17), 11);
  EXPECT_EQ(tile(111, 17), 2);
}

TEST(Level2Map, PicturesAndStemsFill376Cells) {
  const std::set<int32_t> pictures = {
      // the large picture with its foot
      2, 3, 5, 6, 11, 18, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 52, 59, 60,
      67, 68, 76, 77, 78, 110, 189, 190, 191, 192,
      // stems and stem bases
      104, 122, 193, 194,
      // the smaller pictures
      54, 55, 74, 75, 85, 86, 87, 88, 93, 94, 97, 98, 111, 112, 123, 124, 133, 134, 136, 142, 143,
      146, 204, 205, 206, 207, 208, 209, 210, 211, 218, 219, 220, 221};
  // Counts every cell holding any of these tiles across the whole map. A stray tile anywhere
  // changes the total.
  EXPECT_EQ(cellsWhere(tiles(), [&](int32_t t) { return pictures.count(t) > 0; }).size(), 376u);
}

TEST(Level2Map, SmallPicturesStandOnTheGround) {
  const std::set<int32_t> ground = {196, 212, 195, 197, 213, 214, 224, 149, 150};
  // Each entry pairs a cell with a number and is passed through bottomCells before expectStandOn
  // checks it against the ground tiles. expectSpots then pins single cells, including (104, 23)
  // and (150, 24), which must be empty.
  expectStandOn(tiles(),
                bottomCells({
                    {{7, 23}, 3},   {{31, 23}, 3},  {{119, 25}, 5}, {{11, 23}, 2},  {{35, 23}, 2},
                    {{53, 18}, 2},  {{148, 25}, 2}, {{127, 25}, 2}, {{156, 25}, 2}, {{13, 23}, 2},
                    {{114, 25}, 2}, {{22, 23}, 2},  {{43, 18}, 2},  {{57, 25}, 2},  {{102, 25}, 4},
                    {{152, 25}, 4}, {{150, 25}, 2}, {{46, 25}, 2},  {{0, 23}, 1},
                }),
                ground);
  expectSpots(tiles(), {
                           {{122, 25}, 142}, {{123, 25}, 143}, {{148, 24}, 85},  {{149, 25}, 211},
                           {{150, 25}, 220}, {{151, 25}, 221}, {{153, 25}, 218}, {{154, 25}, 219},
                           {{155, 24}, 86},  {{104, 23}, 0},   {{0, 22}, 204},   {{0, 23}, 207},
                           {{46, 25}, 54},   {{47, 25}, 55},   {{22, 23}, 74},   {{22, 24}, 213},
                           {{23, 24}, 149},  {{54, 18}, 94},   {{150, 24}, 0},   {{10, 25}, 215},
                           {{4, 27}, 215},   {{3, 28}, 215},
                       });
}

TEST(Level2Map, VariantsAndBlocksStandInTheirListedCells) {
  const std::pair<int32_t, const char*> fill200[] = {
      {20, "43, 54"},
      {21, "40, 50"},
      {22, "52"},
      {23, "39"},
      {25, "35, 42"},
      {26, "2, 7, 12, 19, 21, 32, 36, 37, 53"},
      {27, "60, 105, 122, 129, 152, 153"},
      {28, "1, 8, 18, 31, 39, 49, 58, 63, 103, 108, 120, 125, 127, 150, 157"},
      {29, "7, 35, 47, 53"},
      {30, "3, 5, 9, 19, 61, 106, 123, 130, 156"}};
  std::set<Cell> listed;
  for (const auto& [r, cols] : fill200) {
    for (int32_t c : expandRuns(cols)) listed.insert({c, r});
  }
  // Guards the hand-written lists against a dropped or repeated column. The set would lose a
  // repeat, and 51 matches tileCounts' {200, 51} in level2Facts.
  EXPECT_EQ(listed.size(), 51u);
  // Every 200 that is drawn must be listed. With the count above and in the facts, this makes the
  // list exact.
  for (const Cell& cell : cellsWhere(tiles(), [](int32_t t) { return t == 200; })) {
    EXPECT_EQ(listed.count(cell), 1u) << show(cell);
  }
  for (Cell cell : {Cell{0, 24}, Cell{1, 24}, Cell{4, 24}, Cell{9, 24}, Cell{10, 24}, Cell{11, 24},
                    Cell{12, 24}, Cell{20, 24}, Cell{21, 24}}) {
    EXPECT_EQ(at(tiles(), cell), 212) << show(cell);
  }
  // 3 + 4 + 12 = 19 cells, matching tileCounts' {188, 19} and sideCounts' {15, 19}.
  const std::vector<Cell> blocks = joined({rowRun(34, 36, 7),
                                           {{133, 15}, {134, 15}, {146, 15}, {147, 15}},
                                           {{64, 25},
                                            {65, 25},
                                            {74, 25},
                                            {75, 25},
                                            {89, 25},
                                            {90, 25},
                                            {99, 25},
                                            {100, 25},
                                            {133, 25},
                                            {134, 25},
                                            {146, 25},
                                            {147, 25}}});
  std::vector<Cell> drawn = cellsWhere(tiles(), [](int32_t t) { return t == 188; });
  std::vector<Cell> sorted = blocks;
  // Sorted by row, then column, so that it can be compared directly with cellsWhere's result.
  std::sort(sorted.begin(), sorted.end(),
            [](Cell a, Cell b) { return std::pair(a.r, a.c) < std::pair(b.r, b.c); });
  EXPECT_EQ(drawn, sorted);
}

// ---------------------------------------------------------------- sides

TEST(Level2Bounds, RowsWithoutFacesAndTheBox) {
  // Rows 7, 11 and 15 are left out: they hold the 188 blocks' faces and the tree tops' platforms.
  for (int32_t r : {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16}) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(sides(c, r), 0) << show({c, r});
  }
  // One string per row from 19 to 26, each expanding to 8 values for columns 48 to 55. "3, 1 x 6,
  // 9" gives 3, six 1s, then 9.
  const char* box[] = {"3, 1 x 6, 9", "2, 0 x 6, 8", "2, 0 x 6, 8", "6, 4 x 6, 12",
                       "0 x 8",       "0 x 8",       "0 x 8",       "1 x 8"};
  for (int32_t i = 0; i < 8; ++i) {
    const auto want = expandRuns(box[i]);
    for (int32_t c = 48; c <= 55; ++c)
      EXPECT_EQ(sides(c, 19 + i), want[size_t(c - 48)]) << show({c, 19 + i});
  }
  for (const Cell& cell : joined({block(48, 55, 23, 25)})) {
    // Rows 23 to 25 of the block carry code 28 on the left side, 30 on the right and 29 between,
    // the same cells as the 28, 29 and 30 placements in level2Facts.
    EXPECT_EQ(code(cell.c, cell.r), cell.c == 48 ? 28 : cell.c == 55 ? 30 : 29) << show(cell);
  }
}

TEST(Level2Bounds, SurfacesWallsPitsBlocksAndTreeTops) {
  // Compared through boundLowByte, so only the low byte of each listed cell is checked and any
  // code above it is ignored.
  expectSpots(bounds(),
              {
                  {{0, 24}, 1},   {{13, 24}, 9},   {{17, 24}, 3},   {{22, 24}, 9},  {{30, 24}, 3},
                  {{37, 24}, 1},  {{38, 21}, 3},   {{38, 22}, 2},   {{38, 23}, 2},  {{38, 24}, 0},
                  {{39, 19}, 3},  {{39, 20}, 2},   {{44, 19}, 9},   {{44, 20}, 8},  {{44, 25}, 8},
                  {{44, 26}, 0},  {{45, 26}, 1},   {{64, 26}, 9},   {{100, 26}, 3}, {{109, 26}, 9},
                  {{112, 26}, 3}, {{114, 26}, 9},  {{118, 26}, 3},  {{133, 26}, 9}, {{147, 26}, 3},
                  {{158, 26}, 1}, {{13, 32}, 8},   {{17, 32}, 2},   {{64, 27}, 8},  {{100, 32}, 2},
                  {{133, 27}, 8}, {{147, 32}, 2},  {{65, 29}, 8},   {{65, 30}, 8},  {{75, 29}, 8},
                  {{90, 29}, 8},  {{134, 29}, 8},  {{134, 30}, 8},  {{65, 31}, 0},  {{34, 7}, 15},
                  {{36, 7}, 15},  {{133, 15}, 15}, {{147, 15}, 15}, {{64, 25}, 15}, {{100, 25}, 15},
                  {{74, 25}, 15}, {{146, 25}, 15}, {{0, 15}, 1},    {{21, 15}, 1},  {{39, 11}, 1},
                  {{63, 18}, 1},  {{108, 17}, 1},  {{113, 18}, 1},  {{130, 17}, 1}, {{51, 11}, 0},
                  {{52, 11}, 0},  {{53, 11}, 0},
              },
              boundLowByte);
  // Each water cell lies one row below its pit's top row (25 for tops at 24, 27 for tops at 26).
  // The 3 + 7 + 2 + 3 = 15 cells match codeCounts' {31, 15}.
  for (Cell water : joined(
           {rowRun(14, 16, 25), rowRun(23, 29, 25), rowRun(110, 111, 27), rowRun(115, 117, 27)})) {
    EXPECT_EQ(at(bounds(), water), boundCell(31, SideTop)) << show(water);
  }
  // Over the hazard fields no column has a floor.
  for (int32_t c : {66, 80, 135, 145}) EXPECT_EQ(heightAbove(bounds(), {c, 26}), std::nullopt) << c;
}

TEST(Level2Bounds, TileAndBoundAgree) {
  const std::set<Cell> fieldRights = {{65, 29}, {65, 30}, {75, 29}, {90, 29}, {134, 29}, {134, 30}};
  // Each tile value fixes what its bound cell may hold. Some cases check only the low byte s,
  // others the whole value v. Tiles not listed fall to default and are left unchecked.
  forEachCell(tiles(), [&](Cell cell) {
    const int32_t c = cell.c, r = cell.r;
    const int32_t t = at(tiles(), cell);
    const int32_t v = at(bounds(), cell);
    const int32_t s = boundLowByte(v);
    const bool box = c >= 49 && c <= 54;
    switch (t) {
      case 196:
      case 212: EXPECT_EQ(s, 1) << show(cell); break;
      case 195:
      case 214: EXPECT_EQ(s, 3) << show(cell); break;
      case 197:
      case 213:
      case 224: EXPECT_EQ(s, 9) << show(cell); break;
      case 198:
      case 217: EXPECT_EQ(s, 2) << show(cell); break;
      case 201:
      case 216:
      case 226:
        // The lower right side of the raised block is special. Row 22 holds 12, as the box string
        // "6, 4 x 6, 12" gives, and rows 23 to 25 hold code 30.
        if (c == 55 && r >= 22) {
          EXPECT_EQ(v, r == 22 ? 12 : boundCell(30)) << show(cell);
        } else {
          EXPECT_EQ(s, 8) << show(cell);
        }
        break;
      case 202: EXPECT_EQ(v, r <= 21 ? 2 : r == 22 ? 6 : boundCell(28)) << show(cell); break;
      case 203: EXPECT_EQ(s, (cell == Cell{48, 26}) ? 1 : 0) << show(cell); break;
      case 222: EXPECT_EQ(s, (cell == Cell{55, 26}) ? 1 : 0) << show(cell); break;
      case 199:
      case 200:
        // Only fill in columns 49 to 54 carries a bound value, matching the box's rows 22 to 26.
        // Fill anywhere else must be 0.
        if (box && r == 22) {
          EXPECT_EQ(v, 4) << show(cell);
        } else if (box && r >= 23 && r <= 25) {
          EXPECT_EQ(v, boundCell(29)) << show(cell);
        } else if (box && r == 26) {
          EXPECT_EQ(v, 1) << show(cell);
        } else {
          EXPECT_EQ(v, 0) << show(cell);
        }
        break;
      case 215:
      case 149:
      case 150:
      case 104:
      case 122:
      case 193:
      case 194: EXPECT_EQ(v, 0) << show(cell); break;
      case 165:
      case 174:
      case 171:
      case 177:
      case 182:
      case 166: {
        const int32_t above = at(tiles(), {cell.c, cell.r - 1});
        // Only a water cell right below a surface tile, 149 or 150, carries code 31 with SideTop.
        // Deeper water carries nothing.
        EXPECT_EQ(v, (above == 149 || above == 150) ? boundCell(31, SideTop) : 0) << show(cell);
        break;
      }
      case 223: EXPECT_EQ(v, boundCell(34)) << show(cell); break;
      case 225: EXPECT_EQ(v, fieldRights.count(cell) ? 8 : 0) << show(cell); break;
      case 188: EXPECT_EQ(v, 15) << show(cell); break;
      default: break;
    }
    // The converse of case 223: code 34 may stand on no other tile.
    if (boundCode(v) == 34) {
      EXPECT_EQ(t, 223) << show(cell);
    }
  });
  // Small pictures hold no sides.
  const std::set<int32_t> small = {54,  55,  74,  75,  85,  86,  87,  88,  93,  94,  97,  98,
                                   111, 112, 123, 124, 133, 134, 136, 142, 143, 146, 204, 205,
                                   206, 207, 208, 209, 210, 211, 218, 219, 220, 221};
  for (const Cell& cell : cellsWhere(tiles(), [&](int32_t t) { return small.count(t) > 0; })) {
    EXPECT_EQ(sidesAt(bounds(), cell), 0) << show(cell);
  }
}

// ---------------------------------------------------------------- codes

TEST(Level2Bounds, HazardsZigzagThroughBothFields) {
  std::vector<Cell> inRowOrder = hazardCells();
  std::sort(inRowOrder.begin(), inRowOrder.end(),
            [](Cell a, Cell b) { return std::pair(a.r, a.c) < std::pair(b.r, b.c); });
  EXPECT_EQ(cellsWhere(bounds(), [](int32_t v) { return boundCode(v) == 34; }), inRowOrder);
  EXPECT_EQ(hazardCells().size(), 48u);
  // The row-26 peaks are k == 2 in each field: seven in the first (67 to 97 by fives) and three in
  // the second (136 to 144 by fours).
  for (int32_t peak : {67, 72, 77, 82, 87, 92, 97, 136, 140, 144})
    EXPECT_EQ(code(peak, 26), 34) << peak;
}

TEST(Level2Bounds, StackedObjectsMarksAndEmptyRows) {
  int32_t stacked = 0;
  for (const Cell& cell :
       cellsWhere(bounds(), [](int32_t v) { return isObjectCode(boundCode(v)); })) {
    // Counts object-coded cells whose cell directly above is also object-coded. Row 0 is skipped,
    // since it has nothing above.
    if (cell.r > 0 && isObjectCode(code(cell.c, cell.r - 1))) ++stacked;
  }
  EXPECT_EQ(stacked, 38);
  EXPECT_EQ(code(82, 26), 34);
  EXPECT_EQ(code(82, 25), 32);
  for (int32_t r : {1, 3, 4, 29, 30, 31, 32}) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(code(c, r), 0) << show({c, r});
  }
  EXPECT_EQ(code(39, 0), 129);
  EXPECT_EQ(code(150, 24), 0);
  EXPECT_EQ(code(150, 25), 0);
  int32_t largest = 0;
  for (const auto& row : bounds()) {
    for (int32_t v : row) largest = std::max(largest, v);
  }
  // The largest value is the single 254 placed at (150, 23).
  EXPECT_EQ(largest, boundCell(254));
  // Every bee starts in the air: 2 to 22 rows above a surface, or over a hazard field.
  for (const Cell& bee : cellsWhere(bounds(), [](int32_t v) { return boundCode(v) == 129; })) {
    const auto h = heightAbove(bounds(), bee);
    // Where heightAbove finds no floor, as over the hazard fields, the 2-to-22 range is not
    // checked. (73, 19) and (85, 21) are bees placed there.
    if (h) {
      EXPECT_GE(*h, 2) << show(bee);
      EXPECT_LE(*h, 22) << show(bee);
    }
  }
  EXPECT_EQ(heightAbove(bounds(), {73, 19}), std::nullopt);
  EXPECT_EQ(heightAbove(bounds(), {85, 21}), std::nullopt);
}

}  // namespace level2
}  // namespace

const PlayLevelFacts& level2Facts() {
  // Built once by a lambda that runs immediately, so every test of the shared facts reads the same
  // object.
  static const PlayLevelFacts facts = [] {
    PlayLevelFacts f("Level2", &QxLevel2Map, &QxLevel2Bounds, 33, 7);
    // Each string expands, run by run, to one whole row, 26 and 32, from column 0.
    f.tellingRows = {
        {26,
         "199 x 2, 200, 199 x 4, 200, 199 x 4, 200, 216, 174, 166 x 2, 217, 199, 200, 199, 200, "
         "216, 174, "
         "166 x 6, 217, 199, 200, 199 x 3, 200 x 2, 199 x 6, 222, 196 x 3, 203, 199 x 4, 200, 199, "
         "222, "
         "196 x 8, 197, 0 x 2, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 x 4, 223, 0 "
         "x 4, 223, "
         "0 x 2, 195, 196 x 8, 224, 150 x 2, 214, 196, 213, 149, 150 x 2, 214, 196 x 14, 197, 0 x "
         "2, 223, "
         "0 x 3, 223, 0 x 3, 223, 0 x 2, 195, 196 x 11"},
        {32,
         "199 x 13, 216, 174, 166 x 2, 217, 199 x 4, 216, 174, 166 x 6, 217, 199 x 33, 201, 225 x "
         "35, 198, "
         "199 x 8, 226, 177, 166, 217, 199, 216, 165, 166 x 2, 217, 199 x 14, 201, 225 x 13, 198, "
         "199 x 11"},
    };
    f.distinctTiles = 101;
    // A count of 0, as for 227 and 228, requires the tile to be absent. Several entries repeat
    // figures checked above, such as {223, 48} for the hazard cells and {200, 51} for the listed
    // variants.
    f.tileCounts = {{199, 575}, {200, 51}, {215, 3},  {196, 70}, {212, 9},  {195, 5},  {197, 4},
                    {198, 15},  {202, 6},  {201, 24}, {203, 3},  {222, 2},  {213, 3},  {216, 22},
                    {224, 1},   {226, 6},  {214, 4},  {217, 28}, {149, 3},  {150, 12}, {165, 10},
                    {174, 12},  {171, 1},  {177, 4},  {182, 1},  {166, 82}, {223, 48}, {225, 232},
                    {188, 19},  {104, 15}, {122, 2},  {193, 3},  {194, 3},  {227, 0},  {228, 0}};
    f.sideCounts = {{1, 115}, {2, 45}, {3, 9}, {4, 6}, {6, 1}, {8, 54}, {9, 8}, {12, 1}, {15, 19}};
    // These agree with the placements below. For instance, 27 is placed on 9 + 3 + 1 + 4 + 1 + 4 +
    // 2 = 24 cells, and 16 on 1 + 6 + 2 + 2 + 2 + 7 + 2 + 2 + 1 + 18 = 43.
    f.codeCounts = {{1, 23},   {2, 10},  {3, 1},   {4, 1},   {16, 43}, {17, 9},  {18, 6},  {19, 9},
                    {27, 24},  {28, 3},  {29, 18}, {30, 3},  {31, 15}, {32, 10}, {34, 48}, {128, 4},
                    {129, 25}, {130, 3}, {176, 4}, {192, 9}, {240, 1}, {254, 1}};
    f.firstCodeRow = 0;
    f.lastCodeRow = 28;
    // Each entry gives a code, the cells holding it and, in most entries, a third value. The 27
    // cells match the tops of the large pictures, and the 129 list holds 25 bees, matching
    // codeCounts.
    f.placement = {
        {240, {{3, 23}}, 1},
        {254, {{150, 23}}, 3},
        {27, joined({rowRun(0, 2, 14), rowRun(19, 21, 14), rowRun(39, 41, 10)}), 1},
        {27, rowRun(51, 53, 10), 9},
        {27, {{62, 17}}, 9},
        {27, {{63, 17}, {108, 16}, {113, 17}, {130, 16}}, 1},
        {27, {{64, 17}}, 8},
        {27, {{107, 16}, {109, 16}, {129, 16}, {131, 16}}, 10},
        {27, {{112, 17}, {114, 17}}, 9},
        {28, colRun(48, 23, 25)},
        {29, block(49, 54, 23, 25)},
        {30, colRun(55, 23, 25)},
        {31, joined({rowRun(14, 16, 25), rowRun(23, 29, 25), rowRun(110, 111, 27),
                     rowRun(115, 117, 27)})},
        {32, {{26, 20}}, 5},
        {32, joined({rowRun(45, 47, 19), {{56, 19}}}), 7},
        {32, {{68, 25}, {82, 25}, {93, 25}, {137, 25}, {143, 15}}, NoFloor},
        {34, level2::hazardCells()},
        {128, {{21, 23}, {61, 25}, {102, 25}, {107, 25}}, 1},
        {129, {{8, 16},   {13, 19},  {18, 21},  {32, 2},   {39, 0},   {45, 14},  {46, 21},
               {48, 16},  {58, 5},   {60, 15},  {61, 13},  {62, 22},  {73, 19},  {85, 21},
               {90, 17},  {108, 7},  {115, 11}, {116, 21}, {118, 23}, {123, 19}, {125, 22},
               {129, 24}, {131, 20}, {133, 22}, {152, 12}}},
        {130, {{25, 22}}, 3},
        {130, {{30, 22}, {37, 22}}, 2},
        {192,
         joined({{{6, 23}, {10, 23}, {33, 23}, {35, 6}, {46, 25}, {90, 24}}, rowRun(120, 122, 25)}),
         1},
        {176, {{63, 11}}, 7},
        {176, {{63, 12}}, 6},
        {176, {{63, 13}}, 5},
        {176, {{63, 14}}, 4},
        {16, joined({{{26, 9}},
                     block(25, 27, 10, 11),
                     {{26, 12}, {68, 16}},
                     rowRun(69, 70, 15),
                     {{71, 16}, {78, 16}},
                     rowRun(79, 85, 15),
                     {{86, 16}, {93, 16}},
                     rowRun(94, 95, 15),
                     {{96, 16}},
                     block(136, 144, 5, 6)})},
        {17, {{58, 21}, {99, 20}}, 5},
        {17, {{59, 20}, {154, 20}}, 6},
        {17, {{60, 19}, {155, 19}}, 7},
        {17, rowRun(99, 100, 21), 4},
        {17, {{156, 18}}, 8},
        {18, block(45, 47, 8, 9)},
        {19, {{20, 7}}, 8},
        {19, {{38, 15}, {114, 20}}, 6},
        {19, {{64, 21}, {75, 21}, {112, 22}}, 4},
        {19, {{65, 20}, {113, 21}}, 5},
        {19, {{74, 22}}, 3},
    };
    // Each entry gives cells, a number and a code. The cells sit one row above cells placed with
    // that code: (0, 13) and (2, 13) sit above rowRun(0, 2, 14), the first and last columns of
    // that run.
    f.subcodes = {
        {{{0, 13}, {19, 13}, {39, 9}, {51, 9}, {62, 16}, {107, 15}, {112, 16}, {129, 15}}, 1, 27},
        {{{2, 13}, {21, 13}, {41, 9}, {53, 9}, {64, 16}, {109, 15}, {114, 16}, {131, 15}}, 2, 27},
        {{{99, 19}}, 1, 17},
        {{{68, 24}, {82, 24}, {93, 24}, {137, 24}, {143, 14}}, 1, 32},
        {{{61, 24}, {102, 24}, {107, 24}}, 1, 128},
        {rowRun(120, 122, 24), 1, 192},
        {{{35, 5}, {90, 23}}, 2, 192},
        {{{46, 24}}, 3, 192},
        {{{33, 22}}, 4, 192},
        {{{16, 23}, {23, 23}, {110, 25}}, 1, 0},  // the enemies' turn-around marks
    };
    return f;
  }();
  return facts;
}

}  // namespace vesk::test

/*
 * Checks the cell encodings of both map layers against worked values. A tile value packs a tile
 * number with a mirror code from 0 to 3, and a bound cell packs a code byte above a low byte of
 * side bits or a special value. Table-driven cases decode values, rebuild them and test the range
 * predicates; a small fixed grid then exercises subcode lookup, lone markers and bounds-checked
 * cell access.
 */
#include <gtest/gtest.h>

#include "engine/gameobjectutils.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::test {
namespace {

struct TileCase {
  int32_t value;
  int32_t tileCount;
  int32_t tile;
  int32_t mirror;
};

TEST(TileCells, DecodeTileAndMirrorCode) {
  // The cases fit tile = (value - 1) % tileCount + 1 and mirror = (value - 1) / tileCount % 4,
  // e.g. 1024 with 256 tiles: 1023 % 256 + 1 = 256 and 1023 / 256 = 3, while 1025 wraps the mirror
  // back to 0. Zero and negative values expect tile 0 and mirror 0.
  const TileCase cases[] = {
      {0, 256, 0, 0},      {-2, 256, 0, 0},    {1, 256, 1, 0},   {256, 256, 256, 0},
      {257, 256, 1, 1},    {513, 256, 1, 2},   {769, 256, 1, 3}, {1025, 256, 1, 0},
      {1024, 256, 256, 3}, {187, 256, 187, 0}, {13, 12, 1, 1},   {12, 12, 12, 0},
      {49, 12, 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tileNumber(c.value, c.tileCount), c.tile) << c.value;
    EXPECT_EQ(tileMirrorCode(c.value, c.tileCount), c.mirror) << c.value;
  }
  // Mirror code 1 flips left-right only, 2 top-bottom only, 3 both.
  EXPECT_TRUE(mirrorsLeftRight(tileMirrorCode(257, QxTileCount)));
  EXPECT_FALSE(mirrorsTopBottom(tileMirrorCode(257, QxTileCount)));
  EXPECT_TRUE(mirrorsTopBottom(tileMirrorCode(513, QxTileCount)));
  EXPECT_TRUE(mirrorsLeftRight(tileMirrorCode(769, QxTileCount)) &&
              mirrorsTopBottom(tileMirrorCode(769, QxTileCount)));
}

TEST(TileCells, ValueRoundTripsThroughTileAndMirror) {
  for (int32_t mirror = 0; mirror < 4; ++mirror) {
    for (int32_t tile : {1, 2, 128, 255, 256}) {
      const int32_t v = tileValue(tile, mirror, QxTileCount);
      EXPECT_EQ(tileNumber(v, QxTileCount), tile);
      EXPECT_EQ(tileMirrorCode(v, QxTileCount), mirror);
      EXPECT_EQ(isPlainTile(v, QxTileCount), mirror == 0);
    }
  }
  EXPECT_TRUE(isSequenceRef(-1));
  EXPECT_FALSE(isSequenceRef(0));
  EXPECT_TRUE(isEmptyTile(0));
}

// One bound cell with its code byte (cell / 256), low byte (cell % 256), the side bits it shows
// and how its low byte is classed.
struct BoundCase {
  int32_t cell;
  int32_t code;
  int32_t lowByte;
  int32_t sides;
  bool special;
  bool slope;
};

TEST(BoundCells, SplitCodeAndSides) {
  // Low bytes 0 to 15 are side bits and report as sides; 16 and up are special and report no
  // sides, with 128 and 255 the slope cases here. For example 7937 = 31 * 256 + 1 and 65295 = 255
  // * 256 + 15.
  const BoundCase cases[] = {
      {0, 0, 0, 0, false, false},       {1, 0, 1, 1, false, false},
      {15, 0, 15, 15, false, false},    {256, 1, 0, 0, false, false},
      {7937, 31, 1, 1, false, false},  // a water object with SideTop
      {61440, 240, 0, 0, false, false}, {65295, 255, 15, 15, false, false},  // the outside of a map
      {16, 0, 16, 0, true, false},  // a special value shows no sides
      {31, 0, 31, 0, true, false},      {128 + 256 * 3, 3, 128, 0, true, true},
      {255, 0, 255, 0, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(boundCode(c.cell), c.code) << c.cell;
    EXPECT_EQ(boundLowByte(c.cell), c.lowByte) << c.cell;
    EXPECT_EQ(boundSides(c.cell), c.sides) << c.cell;
    EXPECT_EQ(isSpecialCell(c.cell), c.special) << c.cell;
    EXPECT_EQ(isSlopeCell(c.cell), c.slope) << c.cell;
    // Rebuilding from code and low byte must give the cell back, so the split loses nothing.
    EXPECT_EQ(boundCell(c.code, c.lowByte), c.cell) << c.cell;
  }
  EXPECT_EQ(OutsideCell, 0xff0f);
  // A bound cell must fit in 16 bits, 0 to 65535.
  EXPECT_FALSE(isValidBoundCell(65536));
  EXPECT_FALSE(isValidBoundCell(-1));
  EXPECT_TRUE(isValidBoundCell(65535));
}

TEST(BoundCells, SideBitsBecomeDirectionSets) {
  EXPECT_EQ(makedirectionset(SideTop), (DirectionSet{true, false, false, false}));
  EXPECT_EQ(makedirectionset(SideLeft), (DirectionSet{false, true, false, false}));
  EXPECT_EQ(makedirectionset(SideBottom), (DirectionSet{false, false, true, false}));
  EXPECT_EQ(makedirectionset(SideRight), (DirectionSet{false, false, false, true}));
  // Bits combine: 9 expects top and right together.
  EXPECT_EQ(makedirectionset(9), (DirectionSet{true, false, false, true}));
}

TEST(BoundCells, CodeRanges) {
  EXPECT_FALSE(isSubcodeOrMarker(0));
  EXPECT_TRUE(isSubcodeOrMarker(1));
  EXPECT_TRUE(isSubcodeOrMarker(15));
  EXPECT_FALSE(isSubcodeOrMarker(16));
  EXPECT_TRUE(isObjectCode(16));
  EXPECT_TRUE(isObjectCode(255));
  EXPECT_FALSE(isObjectCode(15));
  // The optional second argument replaces 16 as the first object code.
  EXPECT_TRUE(isObjectCode(10, 10));
}

// Columns: a subcode over an object; an object over an object; a lone marker;
// an object in the top row.
const MapRows& placementFixture() {
  // Indexed [row][column], top row first: 4 columns by 3 rows.
  static const MapRows rows{
      {0, 0, boundCell(1), boundCell(16)},
      {boundCell(1), boundCell(16), 0, 0},
      {boundCell(16), boundCell(27), SideTop, 0},
  };
  return rows;
}

TEST(MapPlacement, SubcodeFromTheCodeAbove) {
  struct Case {
    int32_t above;
    int32_t firstObjectCode;
    int32_t subcode;
  };
  // A code counts as a subcode only when it is non-zero and below the first object code; anything
  // else above yields 0.
  const Case cases[] = {
      {0, 16, 0},  {1, 16, 1},   {15, 16, 15}, {16, 16, 0},  // an object code above is no subcode
      {27, 16, 0}, {255, 16, 0}, {9, 10, 9},   {10, 10, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(subcodeFromAbove(c.above, c.firstObjectCode), c.subcode)
        << c.above << " under first object code " << c.firstObjectCode;
  }
}

TEST(MapPlacement, SubcodeComesOnlyFromASubcodeDirectlyAbove) {
  const MapRows& rows = placementFixture();
  // Arguments are (column, row): column 0, row 2 holds code 16 under a code 1.
  EXPECT_EQ(subcodeAt(rows, 0, 2), 1);
  EXPECT_EQ(subcodeAt(rows, 1, 2), 0);  // object code 16 above is no subcode
  EXPECT_EQ(subcodeAt(rows, 1, 1), 0);  // empty cell above
  EXPECT_EQ(subcodeAt(rows, 3, 0), 0);  // top row
}

TEST(MapPlacement, LoneMarkersHaveNoObjectBelow) {
  const MapRows& rows = placementFixture();
  EXPECT_TRUE(isLoneMarker(rows, 2, 0));   // a 1 above a plain side cell
  EXPECT_FALSE(isLoneMarker(rows, 0, 1));  // subcode of the object below
  EXPECT_FALSE(isLoneMarker(rows, 1, 1));  // an object, not a marker
}

TEST(MapShape, RectangularAndCellAccess) {
  EXPECT_TRUE(isRectangular(placementFixture()));
  EXPECT_TRUE(isRectangular(MapRows{}));
  EXPECT_FALSE(isRectangular(MapRows{{1, 2}, {3}}));
  // Any column or row outside the 4 by 3 grid gives the fallback.
  EXPECT_EQ(cellAt(placementFixture(), -1, 0, OutsideCell), OutsideCell);
  EXPECT_EQ(cellAt(placementFixture(), 4, 0, OutsideCell), OutsideCell);
  EXPECT_EQ(cellAt(placementFixture(), 0, 3, OutsideCell), OutsideCell);
  // Bounds are checked against the row's own length, so a short row of a ragged map also falls
  // back.
  EXPECT_EQ(cellAt(MapRows{{1, 2}, {3}}, 1, 1, -7), -7);
  EXPECT_EQ(cellAt(placementFixture(), 1, 2), boundCell(27));
}

}  // namespace
}  // namespace vesk::test

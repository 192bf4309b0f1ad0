// Facts that hold for every level's maps, checked over every level whose maps exist.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "content/maps/MapRegistry.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::test {
namespace {

// Expected figures for one level, looked up by its registry name. rows and cols must fit both
// grids; minTile and maxTile bound the nonzero tile values, and with extremesUsed set those bounds
// must also be reached exactly. playLevel decides whether code 254 occurs once or not at all, and
// loneMarkers is the exact count the bound-cell test must find.
struct LevelFacts {
  std::string_view name;
  int32_t rows;
  int32_t cols;
  int32_t minTile;
  int32_t maxTile;
  bool playLevel;
  int32_t loneMarkers;
  bool extremesUsed;  // the smallest and largest tile numbers are themselves used
};

// There is one entry per registered level. A level added to the registry without a row here fails
// RegistryNamesAreKnownAndFindable.
const LevelFacts kFacts[] = {
    {"Title", 26, 16, 1, 48, false, 0, true},     {"Level0", 34, 159, 2, 241, true, 0, false},
    {"Level0b", 34, 159, 2, 245, true, 1, false}, {"Level1", 34, 159, 2, 187, true, 5, true},
    {"Level2", 33, 159, 2, 226, true, 3, false},
};

// Linear search by exact name. An unknown name records a non-fatal failure and returns the first
// entry, so the caller keeps running but checks against Title's figures.
const LevelFacts& factsOf(std::string_view name) {
  for (const auto& f : kFacts) {
    if (f.name == name) return f;
  }
  ADD_FAILURE() << "no facts for level " << name;
  return kFacts[0];
}

// Whitelists: every low byte a bound cell may carry, every object code that may appear, and the
// object codes allowed directly below a subcode. A new value in any map must be added here or the
// bound-cell test fails.
const std::set<int32_t> kLowBytes{0, 1, 2, 3, 4, 6, 8, 9, 11, 12, 15};
const std::set<int32_t> kObjectCodes{16, 17, 18,  19,  21,  27,  28,  29,  30, 31,
                                     32, 34, 128, 129, 130, 176, 192, 240, 254};
const std::set<int32_t> kCodesUnderSubcodes{17, 19, 27, 32, 128, 176, 192};

// Lookup is case-sensitive ("title" is not found), and each registry entry's name must lead back
// to that same entry by address.
TEST(AllMaps, RegistryNamesAreKnownAndFindable) {
  EXPECT_NE(findLevelMaps("Title"), nullptr);
  EXPECT_EQ(findLevelMaps("title"), nullptr);
  EXPECT_EQ(findLevelMaps("Level9"), nullptr);
  for (const auto& level : levelMapRegistry()) {
    EXPECT_EQ(findLevelMaps(level.name), &level);
    // Called only for its failure on a name that has no facts.
    factsOf(level.name);
  }
}

TEST(AllMaps, GridsAgreeAndBoundMapRecordsMatch) {
  for (const auto& level : levelMapRegistry()) {
    SCOPED_TRACE(std::string(level.name));
    const LevelFacts& f = factsOf(level.name);
    const MapRows& tiles = level.tilemap();
    const BoundMap& b = level.boundmap();
    // Rectangularity is checked because the width comes from the first row alone; a short later
    // row would otherwise pass the width checks.
    EXPECT_TRUE(isRectangular(tiles));
    EXPECT_TRUE(isRectangular(b.map));
    EXPECT_EQ(mapHeight(tiles), f.rows);
    EXPECT_EQ(mapWidth(tiles), f.cols);
    EXPECT_EQ(mapHeight(b.map), f.rows);
    EXPECT_EQ(mapWidth(b.map), f.cols);
    EXPECT_EQ(b.blocksize, (Size{20, 16}));
    EXPECT_EQ(b.firstobjectcode, 16);
    EXPECT_EQ(b.marginx, 1);
    EXPECT_EQ(b.marginy, 1);
  }
}

TEST(AllMaps, TileMapsHoldOnlyPlainTilesInTheirRange) {
  for (const auto& level : levelMapRegistry()) {
    SCOPED_TRACE(std::string(level.name));
    const LevelFacts& f = factsOf(level.name);
    // lo starts above any tile and hi at 0, so the first nonzero tile sets both. An all-empty map
    // would pass the range checks but fail the exact-extremes check, because lo stays at 1000.
    int32_t lo = 1000;
    int32_t hi = 0;
    for (const auto& row : level.tilemap()) {
      for (int32_t v : row) {
        if (v == 0) continue;
        // ASSERT ends the whole test at the first bad tile, so later levels go unchecked until it
        // is fixed.
        ASSERT_TRUE(isPlainTile(v, QxTileCount)) << v;
        EXPECT_NE(v, 227);
        EXPECT_NE(v, 228);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
    }
    EXPECT_GE(lo, f.minTile);
    EXPECT_LE(hi, f.maxTile);
    // Without extremesUsed, minTile and maxTile are only outer bounds.
    if (f.extremesUsed) {
      EXPECT_EQ(lo, f.minTile);
      EXPECT_EQ(hi, f.maxTile);
    }
  }
}

TEST(AllMaps, BoundCellsUseOnlyTheContentsValues) {
  for (const auto& level : levelMapRegistry()) {
    SCOPED_TRACE(std::string(level.name));
    const LevelFacts& f = factsOf(level.name);
    const MapRows& bounds = level.boundmap().map;
    const MapRows& tiles = level.tilemap();
    // Counts every nonzero code over the map: 240 must occur once in each level, and 254 once only
    // in play levels.
    std::map<int32_t, int32_t> codeCount;
    int32_t loneMarkers = 0;
    for (int32_t r = 0; r < mapHeight(bounds); ++r) {
      for (int32_t c = 0; c < mapWidth(bounds); ++c) {
        const int32_t v = cellAt(bounds, c, r);
        const int32_t code = boundCode(v);
        const std::string at = std::to_string(c) + "," + std::to_string(r);
        ASSERT_TRUE(isValidBoundCell(v)) << at;
        EXPECT_EQ(kLowBytes.count(boundLowByte(v)), 1u) << at << " low byte " << boundLowByte(v);
        // A code-free cell may still carry side bits, but then never over an empty tile.
        if (code == 0) {
          // Every cell with side bits holds a tile.
          if (boundSides(v) != 0) {
            EXPECT_NE(cellAt(tiles, c, r), 0) << at;
          }
          continue;
        }
        ++codeCount[code];
        if (isObjectCode(code)) {
          EXPECT_EQ(kObjectCodes.count(code), 1u) << at << " code " << code;
          // Object cells carry no low byte, except code 31, which carries exactly SideTop.
          EXPECT_EQ(boundLowByte(v), code == 31 ? SideTop : 0) << at << " code " << code;
          // subcodeAt reads the cell above. A nonzero result means this object sits under a
          // subcode, which only the listed codes may do.
          if (subcodeAt(bounds, c, r) != 0) {
            EXPECT_EQ(kCodesUnderSubcodes.count(code), 1u) << at << " code " << code;
          }
        } else {
          // Codes below the first object code are limited to 1..4 with no low byte. A lone marker
          // (nothing object-coded below it) must be code 1, and these are counted: Level1 expects
          // 5.
          EXPECT_LE(code, 4) << at;
          EXPECT_EQ(boundLowByte(v), 0) << at;
          if (isLoneMarker(bounds, c, r)) {
            EXPECT_EQ(code, 1) << at;
            ++loneMarkers;
          }
        }
      }
    }
    EXPECT_EQ(codeCount[240], 1);
    EXPECT_EQ(codeCount[254], f.playLevel ? 1 : 0);
    EXPECT_EQ(loneMarkers, f.loneMarkers);
  }
}

}  // namespace
}  // namespace vesk::test

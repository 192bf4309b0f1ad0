// The figures that every play level's maps state about themselves: grid, empty rows,
// telling rows, counts per tile, side value and code, where each object starts and at
// what height, and every subcode with the object it belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/maps/play_map_facts.h"

namespace vesk {
namespace {

using namespace mapfacts;

class PlayLevelMaps : public ::testing::TestWithParam<const PlayLevelFacts& (*)()> {
 protected:
  const PlayLevelFacts& facts() const { return GetParam()(); }
  const MapRows& tiles() const { return facts().tiles(); }
  const MapRows& bounds() const { return facts().bounds(); }
};

TEST_P(PlayLevelMaps, GridOf159ColumnsWithTheTopRowFirst) {
  ASSERT_EQ(mapHeight(tiles()), facts().rows);
  ASSERT_EQ(mapHeight(bounds()), facts().rows);
  for (const MapRows* rows : {&tiles(), &bounds()}) {
    for (const MapRow& row : *rows) ASSERT_EQ(row.size(), 159u);
  }
  for (int32_t r = 0; r < facts().firstTileRow; ++r) {
    for (int32_t c = 0; c < 159; ++c) EXPECT_EQ(at(tiles(), {c, r}), 0) << show({c, r});
  }
  const MapRow& first = tiles()[static_cast<size_t>(facts().firstTileRow)];
  EXPECT_NE(std::count(first.begin(), first.end(), 0), 159) << "the first row with tiles";
}

TEST_P(PlayLevelMaps, TellingRows) {
  for (const TellingRow& row : facts().tellingRows) {
    EXPECT_EQ(tiles()[static_cast<size_t>(row.r)], expandRuns(row.runs)) << "row " << row.r;
  }
}

TEST_P(PlayLevelMaps, TileCounts) {
  const auto counts = countValues(tiles());
  EXPECT_EQ(static_cast<int32_t>(counts.size()) - 1, facts().distinctTiles) << "distinct tile numbers";
  for (const auto& [tile, n] : facts().tileCounts) {
    EXPECT_EQ(counts.count(tile) ? counts.at(tile) : 0, n) << "tile " << tile;
  }
}

TEST_P(PlayLevelMaps, SideValueCounts) {
  auto counts = countValues(bounds(), [](int32_t v) { return v & 0xff; });
  counts.erase(0);
  EXPECT_EQ(counts, facts().sideCounts);
}

TEST_P(PlayLevelMaps, CodeCountsAndRows) {
  auto counts = countValues(bounds(), [](int32_t v) { return v >> 8; });
  counts.erase(0);
  EXPECT_EQ(counts, facts().codeCounts);
  for (const Cell& cell : cellsWhere(bounds(), [](int32_t v) { return v >= 256; })) {
    EXPECT_GE(cell.r, facts().firstCodeRow) << show(cell);
    EXPECT_LE(cell.r, facts().lastCodeRow) << show(cell);
    const int32_t v = at(bounds(), cell);
    if ((v & 0xff) != 0) {
      EXPECT_EQ(v, 31 * 256 + SideTop) << show(cell) << ": only water shares its cell with sides";
    }
  }
}

TEST_P(PlayLevelMaps, EveryObjectStartsWhereListedAtItsHeight) {
  size_t listed = 0;
  for (const Placed& p : facts().placement) {
    for (const Cell& cell : p.cells) {
      ++listed;
      EXPECT_EQ(codeAt(bounds(), cell), p.code) << show(cell);
      if (p.h == NoFloor) {
        EXPECT_EQ(heightAbove(bounds(), cell), std::nullopt) << show(cell);
      } else if (p.h != NotStated) {
        EXPECT_EQ(heightAbove(bounds(), cell), p.h) << show(cell);
      }
    }
  }
  EXPECT_EQ(cellsWhere(bounds(), [](int32_t v) { return (v >> 8) >= 16; }).size(), listed);
}

TEST_P(PlayLevelMaps, EverySubcodeBelongsToTheObjectBelowIt) {
  size_t listed = 0;
  for (const Subcodes& s : facts().subcodes) {
    for (const Cell& cell : s.cells) {
      ++listed;
      EXPECT_EQ(at(bounds(), cell), s.value * 256) << show(cell);
      EXPECT_EQ(codeAt(bounds(), {cell.c, cell.r + 1}), s.below) << "below " << show(cell);
    }
  }
  EXPECT_EQ(cellsWhere(bounds(), [](int32_t v) { return v >= 256 && v < 16 * 256; }).size(), listed);
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayLevelMaps, ::testing::Values(&level0Facts, &level0bFacts, &level2Facts),
                         [](const auto& level) { return std::string(level.param().name); });

}  // namespace
}  // namespace vesk

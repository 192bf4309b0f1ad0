// The figures that every play level's maps state about themselves: grid, empty rows,
// telling rows, counts per tile, side value and code, where each object starts and at
// what height, and every subcode with the object it belongs to.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "tests/maps/play_map_facts.h"

namespace vesk::test {

// A level's case by its name (GoogleTest would print the function's address).
// Outside the unnamed namespace, beside PlayLevelFacts, so that GoogleTest
// finds it for the function's type.
void PrintTo(const PlayLevelFacts& (*facts)(), std::ostream* os) { *os << facts().name; }

namespace {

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
  EXPECT_EQ(static_cast<int32_t>(counts.size()) - 1, facts().distinctTiles)
      << "distinct tile numbers";
  for (const auto& [tile, n] : facts().tileCounts) {
    EXPECT_EQ(counts.count(tile) ? counts.at(tile) : 0, n) << "tile " << tile;
  }
}

TEST_P(PlayLevelMaps, SideValueCounts) {
  auto counts = countValues(bounds(), boundLowByte);
  counts.erase(0);
  EXPECT_EQ(counts, facts().sideCounts);
}

TEST_P(PlayLevelMaps, CodeCountsAndRows) {
  auto counts = countValues(bounds(), boundCode);
  counts.erase(0);
  EXPECT_EQ(counts, facts().codeCounts);
  for (const Cell& cell : cellsWhere(bounds(), hasCode)) {
    EXPECT_GE(cell.r, facts().firstCodeRow) << show(cell);
    EXPECT_LE(cell.r, facts().lastCodeRow) << show(cell);
    const int32_t v = at(bounds(), cell);
    if (boundLowByte(v) != 0) {
      EXPECT_EQ(v, boundCell(31, SideTop))
          << show(cell) << ": only water shares its cell with sides";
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
  EXPECT_EQ(cellsWhere(bounds(), [](int32_t v) { return isObjectCode(boundCode(v)); }).size(),
            listed);
}

TEST_P(PlayLevelMaps, EverySubcodeBelongsToTheObjectBelowIt) {
  size_t listed = 0;
  for (const Subcodes& s : facts().subcodes) {
    for (const Cell& cell : s.cells) {
      ++listed;
      EXPECT_EQ(at(bounds(), cell), boundCell(s.value)) << show(cell);
      EXPECT_EQ(codeAt(bounds(), {cell.c, cell.r + 1}), s.below) << "below " << show(cell);
    }
  }
  EXPECT_EQ(cellsWhere(bounds(), [](int32_t v) { return isSubcodeOrMarker(boundCode(v)); }).size(),
            listed);
}

// Offers every cell of a copy of the bound map for object creation, columns outer, as the
// runtime does: an object code creates an object, which takes its subcode from the cell above
// by the runtime's rule (clearing a subcode it takes). Returns the (code, subcode) of every
// object created; `copy` keeps what is left.
std::map<std::pair<int32_t, int32_t>, int32_t> offerEveryCell(MapRows& copy, bool rowsBottomUp) {
  std::map<std::pair<int32_t, int32_t>, int32_t> created;
  const int32_t height = mapHeight(copy);
  for (int32_t c = 0; c < mapWidth(copy); ++c) {
    for (int32_t i = 0; i < height; ++i) {
      const int32_t r = rowsBottomUp ? height - 1 - i : i;
      int32_t& cell = copy[size_t(r)][size_t(c)];
      const int32_t code = boundCode(cell);
      if (!isObjectCode(code)) continue;
      cell = boundLowByte(cell);
      int32_t subcode = 0;
      if (r > 0) {
        int32_t& above = copy[size_t(r - 1)][size_t(c)];
        subcode = subcodeFromAbove(boundCode(above), ContentFirstObjectCode);
        if (subcode > 0) above = boundLowByte(above);
      }
      ++created[{code, subcode}];
    }
  }
  return created;
}

TEST_P(PlayLevelMaps, OfferingEveryCellCreatesEveryObjectOnceAndLeavesOnlyTheMarks) {
  std::map<std::pair<int32_t, int32_t>, int32_t> expected;
  std::vector<Cell> marks;
  for (const auto& [code, n] : facts().codeCounts) {
    if (isObjectCode(code)) expected[{code, 0}] = n;
  }
  for (const Subcodes& s : facts().subcodes) {
    if (s.below == 0) {
      marks.insert(marks.end(), s.cells.begin(), s.cells.end());
      continue;
    }
    expected[{s.below, 0}] -= int32_t(s.cells.size());
    expected[{s.below, s.value}] += int32_t(s.cells.size());
  }
  std::erase_if(expected, [](const auto& entry) { return entry.second == 0; });
  std::sort(marks.begin(), marks.end(),
            [](Cell a, Cell b) { return std::pair(a.r, a.c) < std::pair(b.r, b.c); });
  for (bool bottomUp : {false, true}) {
    MapRows copy = bounds();
    EXPECT_EQ(offerEveryCell(copy, bottomUp), expected)
        << (bottomUp ? "rows bottom-up" : "rows top-down");
    EXPECT_EQ(cellsWhere(copy, hasCode), marks);
    for (const Cell& mark : marks) EXPECT_EQ(codeAt(copy, mark), 1) << show(mark);
    for (size_t r = 0; r < copy.size(); ++r) {
      for (size_t c = 0; c < copy[r].size(); ++c) {
        EXPECT_EQ(boundLowByte(copy[r][c]), boundLowByte(bounds()[r][c]))
            << "side bits never change";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, PlayLevelMaps,
                         ::testing::Values(&level0Facts, &level0bFacts, &level2Facts),
                         [](const auto& level) { return std::string(level.param().name); });

}  // namespace
}  // namespace vesk::test

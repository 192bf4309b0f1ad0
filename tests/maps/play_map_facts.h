#pragma once
// Reading aids for the tests of the play levels' maps: cell access, value counts,
// the "a x n" run notation of telling rows and the height of an object above its surface.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StdGameDef.h"
#include "engine/runtime/MapCells.h"
#include "tests/maps/MapCellFacts.h"

namespace vesk::test {

struct Cell {
  int32_t c = 0;
  int32_t r = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
  friend auto operator<=>(const Cell&, const Cell&) = default;
};

inline std::string show(Cell cell) {
  return "(" + std::to_string(cell.c) + ", " + std::to_string(cell.r) + ")";
}

// Every cell of the block (c1-c2, r1-r2), columns outer.
inline std::vector<Cell> block(int32_t c1, int32_t c2, int32_t r1, int32_t r2) {
  std::vector<Cell> cells;
  for (int32_t c = c1; c <= c2; ++c) {
    for (int32_t r = r1; r <= r2; ++r) cells.push_back({c, r});
  }
  return cells;
}
inline std::vector<Cell> rowRun(int32_t c1, int32_t c2, int32_t r) { return block(c1, c2, r, r); }
inline std::vector<Cell> colRun(int32_t c, int32_t r1, int32_t r2) { return block(c, c, r1, r2); }

inline std::vector<Cell> joined(std::initializer_list<std::vector<Cell>> parts) {
  std::vector<Cell> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline int32_t at(const MapRows& rows, Cell cell) {
  return rows.at(static_cast<size_t>(cell.r)).at(static_cast<size_t>(cell.c));
}
inline int32_t sidesAt(const MapRows& bounds, Cell cell) { return boundLowByte(at(bounds, cell)); }
inline int32_t codeAt(const MapRows& bounds, Cell cell) { return boundCode(at(bounds, cell)); }

// Expands "199 x 2, 200, 0 x 4" into its values; throws on anything else.
inline std::vector<int32_t> expandRuns(std::string_view text) {
  std::vector<int32_t> values;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find(',', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string item(text.substr(pos, end - pos));
    pos = end + 1;
    size_t used = 0;
    const int32_t value = std::stoi(item, &used);
    int32_t times = 1;
    const size_t x = item.find(" x ", used);
    if (x != std::string::npos) {
      times = std::stoi(item.substr(x + 3));
    } else if (item.find_first_not_of(' ', used) != std::string::npos) {
      throw std::invalid_argument("bad run: " + item);
    }
    values.insert(values.end(), static_cast<size_t>(times), value);
  }
  return values;
}

// How many cells hold each value (after `view`, the identity by default).
inline std::map<int32_t, int32_t> countValues(
    const MapRows& rows,
    const std::function<int32_t(int32_t)>& view = [](int32_t v) { return v; }) {
  std::map<int32_t, int32_t> counts;
  for (const auto& row : rows) {
    for (int32_t v : row) ++counts[view(v)];
  }
  return counts;
}

inline std::vector<Cell> cellsWhere(const MapRows& rows, const std::function<bool(int32_t)>& pred) {
  std::vector<Cell> cells;
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (pred(rows[r][c])) cells.push_back({static_cast<int32_t>(c), static_cast<int32_t>(r)});
    }
  }
  return cells;
}

// Rows from the cell down to the first cell of its column with SideTop; none over a bottomless pit.
inline std::optional<int32_t> heightAbove(const MapRows& bounds, Cell cell) {
  for (int32_t r = cell.r; r < static_cast<int32_t>(bounds.size()); ++r) {
    if (sidesAt(bounds, {cell.c, r}) & SideTop) return r - cell.r;
  }
  return std::nullopt;
}

// A cell with the value it must hold (a tile, side bits or a code, as the check reads it).
struct Spot {
  Cell cell;
  int32_t value;
};

inline void expectSpots(
    const MapRows& rows, std::initializer_list<Spot> spots,
    const std::function<int32_t(int32_t)>& view = [](int32_t v) { return v; }) {
  for (const Spot& s : spots) EXPECT_EQ(view(at(rows, s.cell)), s.value) << show(s.cell);
}

// The large picture's six rows above its foot, top row first.
inline constexpr int32_t LargePictureRows = 6;
inline constexpr int32_t largePicture[LargePictureRows][5] = {
    {2, 3, 52, 5, 6},      {59, 76, 189, 190, 11}, {67, 191, 77, 78, 60},
    {68, 18, 192, 20, 21}, {22, 23, 24, 25, 26},   {27, 28, 29, 30, 31}};

// The 30 tiles of the large picture above its foot, in increasing order.
inline const std::vector<int32_t>& largePictureTiles() {
  static const std::vector<int32_t> tiles = [] {
    std::set<int32_t> all;
    for (const auto& row : largePicture) all.insert(std::begin(row), std::end(row));
    return std::vector<int32_t>(all.begin(), all.end());
  }();
  return tiles;
}

// The large picture above its foot, with its top-left cell at `topLeft`.
inline void expectLargePictureAt(const MapRows& tiles, Cell topLeft) {
  for (int32_t dr = 0; dr < LargePictureRows; ++dr) {
    for (int32_t dc = 0; dc < 5; ++dc) {
      EXPECT_EQ(at(tiles, {topLeft.c + dc, topLeft.r + dr}), largePicture[dr][dc]) << show(topLeft);
    }
  }
}

// Each cell holds a tile and stands on one of `standable` in the row below.
inline void expectStandOn(const MapRows& tiles, const std::vector<Cell>& cells,
                          const std::set<int32_t>& standable) {
  for (const Cell& cell : cells) {
    EXPECT_NE(at(tiles, cell), 0) << show(cell);
    EXPECT_TRUE(standable.count(at(tiles, {cell.c, cell.r + 1}))) << "below " << show(cell);
  }
}

// The bottom row of a picture: its left cell and its width.
struct Bottom {
  Cell left;
  int32_t width;
};

inline std::vector<Cell> bottomCells(std::initializer_list<Bottom> bottoms) {
  std::vector<Cell> cells;
  for (const Bottom& b : bottoms) {
    for (int32_t i = 0; i < b.width; ++i) cells.push_back({b.left.c + i, b.left.r});
  }
  return cells;
}

// Calls `check` with every cell of the map, row by row.
inline void forEachCell(const MapRows& rows, const std::function<void(Cell)>& check) {
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c)
      check({static_cast<int32_t>(c), static_cast<int32_t>(r)});
  }
}

// A row of values from `start` rightwards, in the "a x n" run notation; the
// cells checked are returned.
inline std::vector<Cell> expectRunsFrom(const MapRows& rows, Cell start, std::string_view runs,
                                        const std::function<int32_t(int32_t)>& view) {
  std::vector<Cell> cells;
  const std::vector<int32_t> values = expandRuns(runs);
  for (size_t i = 0; i < values.size(); ++i) {
    const Cell cell{start.c + static_cast<int32_t>(i), start.r};
    EXPECT_EQ(view(at(rows, cell)), values[i]) << show(cell);
    cells.push_back(cell);
  }
  return cells;
}

// ---------------------------------------------------------------- the figures each play level
// states

struct TellingRow {
  int32_t r;
  const char* runs;  // "a x n" runs from column 0
};

// Where the objects of one code start; h is the height above the first SideTop below.
inline constexpr int32_t NoFloor = -1;  // no SideTop anywhere below (over a bottomless pit)
inline constexpr int32_t NotStated = 0;
struct Placed {
  int32_t code;
  std::vector<Cell> cells;
  int32_t h = NotStated;
};

// Subcode cells with their value and the object code directly below (0: a lone mark).
struct Subcodes {
  std::vector<Cell> cells;
  int32_t value;
  int32_t below;
};

struct PlayLevelFacts {
  PlayLevelFacts(const char* level, const MapRows& (*tileMap)(), const MapRows& (*boundCells)(),
                 int32_t height, int32_t firstRowWithTiles)
      : name(level),
        tiles(tileMap),
        bounds(boundCells),
        rows(height),
        firstTileRow(firstRowWithTiles) {}

  const char* name = "";
  const MapRows& (*tiles)() = nullptr;
  const MapRows& (*bounds)() = nullptr;
  int32_t rows = 0;
  int32_t firstTileRow = 0;  // every row above it is empty
  std::vector<TellingRow> tellingRows;
  int32_t distinctTiles = 0;
  std::map<int32_t, int32_t> tileCounts;  // tile -> cells, for the tiles whose count is stated
  std::map<int32_t, int32_t> sideCounts;  // low byte -> cells, every non-zero low byte
  std::map<int32_t, int32_t> codeCounts;  // code byte -> cells, every non-zero code
  int32_t firstCodeRow = 0;
  int32_t lastCodeRow = 0;
  std::vector<Placed> placement;   // every object cell
  std::vector<Subcodes> subcodes;  // every subcode cell
};

// Each level's figures, defined beside that level's own tests.
const PlayLevelFacts& level0Facts();
const PlayLevelFacts& level0bFacts();
const PlayLevelFacts& level2Facts();
}  // namespace vesk::test

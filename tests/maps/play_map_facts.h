#pragma once
// Reading aids for the tests of the play levels' maps: cell access, value counts,
// the "a x n" run notation of telling rows and the height of an object above its surface.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/StdGameDef.h"

namespace vesk::mapfacts {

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
inline int32_t sidesAt(const MapRows& bounds, Cell cell) { return at(bounds, cell) & 0xff; }
inline int32_t codeAt(const MapRows& bounds, Cell cell) { return at(bounds, cell) >> 8; }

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
    const MapRows& rows, const std::function<int32_t(int32_t)>& view = [](int32_t v) { return v; }) {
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

}  // namespace vesk::mapfacts

// The bound map: its loading, the objects its cells place, the put-back of
// their codes on removal, and the value an object sees in a cell.
#include <iterator>

#include "engine/runtime/MapCells.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"

namespace vesk {

WinResult Runtime::WinSetBoundMap(int32_t blockwidth, int32_t blockheight,
                                  const CountedString& cells, int32_t mapwidth, int32_t mapheight,
                                  int32_t firstobjectcode, int32_t marginx, int32_t marginy,
                                  int32_t toolbox) {
  const int64_t count = static_cast<int64_t>(mapwidth) * mapheight;
  const int64_t levelwidth = static_cast<int64_t>(blockwidth) * mapwidth;
  const int64_t levelheight = static_cast<int64_t>(blockheight) * mapheight;
  const char* fault = nullptr;
  if (blockwidth <= 0 || blockheight <= 0) {
    fault = "block size must be 1 or more";
  } else if (mapwidth < 0 || mapheight < 0) {
    fault = "map size is negative";
  } else if (levelwidth > Int32Max || levelheight > Int32Max) {
    fault = "level is too large";
  } else if (static_cast<int64_t>(cells.size()) / 4 < count) {
    fault = "cell data is shorter than width x height";
  }

  // The view and drift start from 0 in either case; the target stays.
  state_.viewx = state_.viewy = 0;
  state_.autoscrolldx = state_.autoscrolldy = 0;
  state_.firstobjectcode = firstobjectcode;
  state_.marginx = marginx;
  state_.marginy = marginy;

  if (fault != nullptr) {
    warning(std::string("WinSetBoundMap: bound map refused (") + fault + "): blocks " +
            std::to_string(blockwidth) + " x " + std::to_string(blockheight) + ", map " +
            std::to_string(mapwidth) + " x " + std::to_string(mapheight) + ", " +
            std::to_string(cells.size()) + " bytes");
    // The level goes on over an empty map rather than the previous level's.
    state_.boundcells.clear();
    state_.mapwidth = state_.mapheight = 0;
    state_.levelwidth = state_.levelheight = 0;
    state_.blockwidth = blockwidth > 0 ? blockwidth : 1;
    state_.blockheight = blockheight > 0 ? blockheight : 1;
    return {ResultNotFound, toolbox};
  }

  state_.blockwidth = blockwidth;
  state_.blockheight = blockheight;
  state_.mapwidth = mapwidth;
  state_.mapheight = mapheight;
  state_.levelwidth = static_cast<int32_t>(levelwidth);
  state_.levelheight = static_cast<int32_t>(levelheight);
  state_.boundcells.assign(static_cast<size_t>(count), 0);
  for (size_t i = 0; i < state_.boundcells.size(); ++i) {
    state_.boundcells[i] = WordAt(cells, 4 * i);
  }
  return {ResultOk, toolbox};
}

void Runtime::CreateObjectFromCell(int64_t col, int64_t row) {
  RuntimeState& s = state_;
  if (col < 0 || row < 0 || col >= s.mapwidth || row >= s.mapheight) return;
  int32_t& cell = s.boundcells[static_cast<size_t>(col + row * s.mapwidth)];
  const int32_t code = boundCode(cell);
  if (code < s.firstobjectcode) return;
  cell = boundLowByte(cell);

  ObjectEntry entry;
  entry.objectid = NewObjectId();
  entry.origincol = static_cast<int32_t>(col);
  entry.originrow = static_cast<int32_t>(row);
  entry.active = 0;
  int32_t subcode = 0;
  if (row > 0) {
    int32_t& above = s.boundcells[static_cast<size_t>(col + (row - 1) * s.mapwidth)];
    subcode = subcodeFromAbove(boundCode(above), s.firstobjectcode);
    if (subcode > 0) above = boundLowByte(above);
  }
  s.objectlist.push_back(entry);
  ObjectEntry& o = s.objectlist.back();
  RaiseObjectEvent(o, {EvObjectInit, code, subcode, o.objectid, static_cast<int32_t>(col * s.bw()),
                       static_cast<int32_t>(row * s.bh()), s.framecounter});
  SyncObjectPosition(o);
}

void Runtime::RemoveObjects(Removal removal, int32_t id) {
  RuntimeState& s = state_;
  auto it = s.objectlist.begin();
  while (it != s.objectlist.end()) {
    ObjectEntry& o = *it;
    const bool selected = removal == Removal::All ||
                          (removal == Removal::Inactive && o.active == 0) ||
                          (removal == Removal::ById && o.objectid == id);
    if (!selected) {
      ++it;
      continue;
    }
    if (s.focusobject == o.objectid) s.focusobject = 0;
    // The walk goes on with the entry that follows now; objects appended by
    // the done event below are reached only if this one is not the last.
    const auto next = std::next(it);
    const bool last = next == s.objectlist.end();
    if (removal != Removal::All) {
      // The entry stays listed (found by id, id taken) while its done event
      // runs, so the logic side reads and writes back its own record.
      o.dying = true;
      RaiseObjectEvent(o, {EvObjectDone, o.objtype, o.objectid, 0, 0, 0, 0});
    }
    if ((o.options & OptKeepMapCode) == 0 && o.origin == ObjectOrigin::MapCell && o.objtype >= 0 &&
        o.origincol < s.mapwidth && o.originrow < s.mapheight) {
      const auto at =
          static_cast<size_t>(o.origincol + static_cast<int64_t>(o.originrow) * s.mapwidth);
      s.boundcells[at] |= shl32(o.objtype, 8);
      if (o.subcode >= 0 && o.originrow > 0)
        s.boundcells[at - static_cast<size_t>(s.mapwidth)] |= shl32(o.subcode, 8);
    }
    s.objectlist.erase(it);
    if (last) break;
    it = next;
  }
}

int32_t Runtime::QueryBoundCell(int64_t col, int64_t row, int32_t options, int32_t bounds,
                                int32_t extra) const {
  const RuntimeState& s = state_;
  int32_t v;
  if (col < 0 || row < 0 || col >= s.mapwidth || row >= s.mapheight) {
    v = (options & OptLeaveMap) != 0 ? 0 : OutsideCell;
  } else {
    v = s.boundcells[static_cast<size_t>(col + row * s.mapwidth)];
  }
  if ((bounds & MapBoundsBit) == 0) v &= 0xff00;
  if ((bounds & MapCodesBit) != 0) {
    if ((v & ~0xff) > 0) v |= extra;
  } else {
    v &= 0xff;
  }
  if (isSpecialCell(v)) v = shl32(v, 16) | SpecialBits;
  return v;
}

}  // namespace vesk

/*
 * Checks how the runtime loads a bound map of packed 32-bit cells and refuses bad sizes or short
 * data. It also covers placing objects from the object codes in cells, putting those codes back
 * when objects are removed, answering cell queries, and scanning the map in bands as the view
 * moves. World.Map builds each map from ASCII rows through CellOf. Results are read back through
 * World.Cell, World.Events and the frame steps that RuntimeTestAccess reaches.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

TEST(BoundMap, LoadsCellsSizesAndResetsTheView) {
  World w;
  RuntimeState& s = w.rt.state();
  // These view values are set beforehand so the test shows which of them loading a map resets.
  s.viewx = 50, s.viewtargetx = 70, s.autoscrolldx = 3;
  w.Map({"T.o", "#.1"}, 20, 16, 4, 3);
  EXPECT_EQ(s.mapwidth, 3);
  EXPECT_EQ(s.mapheight, 2);
  // The level size is the map size times the block size: 3 x 20 = 60 wide and 2 x 16 = 32 high.
  EXPECT_EQ(s.levelwidth, 60);
  EXPECT_EQ(s.levelheight, 32);
  // Cells are stored row by row, top row first, as the values CellOf gives each character.
  EXPECT_EQ(s.boundcells, (std::vector<int32_t>{1, 0, 16 << 8, 15, 0, 1 << 8}));
  EXPECT_EQ(s.marginx, 4);
  EXPECT_EQ(s.marginy, 3);
  EXPECT_EQ(s.viewx, 0);
  EXPECT_EQ(s.autoscrolldx, 0);
  EXPECT_EQ(s.viewtargetx, 70);  // the target is left as it was
}

TEST(BoundMap, RefusesBadSizesAndShortData) {
  struct Case {
    const char* what;
    int32_t bw, bh, mw, mh;
    size_t bytes;
  };
  // In the first three cases, 16 bytes are exactly the four cells a 2 x 2 map needs, so only the
  // sizes fail. 65536 x 65536 cells and 2^20 x 2^12 pixels each reach 2^32, and 1 << 14 bytes are
  // exactly that 4096-cell map. A 3 x 2 map needs 24 bytes, not 20.
  const Case cases[] = {
      {"zero block width", 0, 16, 2, 2, 16},
      {"negative block height", 20, -1, 2, 2, 16},
      {"negative map width", 20, 16, -2, 2, 16},
      {"width x height beyond 32 bits", 1, 1, 65536, 65536, 16},
      {"level wider than 32 bits", 1 << 20, 16, 1 << 12, 1, 1 << 14},
      {"cells shorter than the map", 20, 16, 3, 2, 20},
  };
  for (const Case& c : cases) {
    World w;
    CaptureStderr();
    const WinResult r =
        w.rt.WinSetBoundMap(c.bw, c.bh, CountedString(c.bytes, 0x01), c.mw, c.mh, 16, 5, 5, 42);
    const std::string err = GetCapturedStderr();
    // Every refusal is ResultNotFound, with the call's last argument, 42, echoed back.
    EXPECT_EQ(r, (WinResult{ResultNotFound, 42})) << c.what;
    EXPECT_NE(err.find("WinSetBoundMap"), std::string::npos) << c.what;
    const RuntimeState& s = w.rt.state();
    EXPECT_TRUE(s.boundcells.empty()) << c.what;
    EXPECT_EQ(s.mapwidth * s.mapheight, 0) << c.what;
    // The block width stays at least 1 after a refusal.
    EXPECT_GE(s.bw(), 1);
    // A level over the refused map runs without reading any cell.
    w.quitAtFrame = 2;
    w.rt.WinPlayLevel();
    EXPECT_EQ(w.Events(EvQuitLevel).size(), 2u) << c.what;
  }
}

TEST(BoundMap, ExtraBytesBeyondTheMapAreIgnored) {
  World w;
  // Three cells are given for a 2 x 1 map, and the third is dropped.
  EXPECT_EQ(w.rt.WinSetBoundMap(20, 16, PackCells({1, 2, 3}), 2, 1, 16, 5, 5, 0).result, ResultOk);
  EXPECT_EQ(w.rt.state().boundcells, (std::vector<int32_t>{1, 2}));
}

TEST(BoundMap, ObjectsFromCellsTakeTheirSubcodeFromAbove) {
  struct Case {
    const char* what;
    std::vector<std::string> map;
    int32_t col, row;
    int32_t subcode;
    int32_t cell, above;  // afterwards
  };
  // Each case scans the object cell, and cell and above are the values left afterwards. The
  // subcode comes from the code byte of the cell above: 3 from '3' or 't', and -1 from 'n', whose
  // -256 is left in place.
  const Case cases[] = {
      {"object on a top side keeps the side", {".", "O"}, 0, 1, 0, SideTop, 0},
      {"code 3 above is the subcode", {"3", "o"}, 0, 1, 3, 0, 0},
      {"code above keeps its side bits", {"t", "o"}, 0, 1, 3, 0, SideTop},
      {"an object code above is not a subcode", {"p", "o"}, 0, 1, 0, 0, 17 << 8},
      {"a negative code above is the subcode as it is", {"n", "o"}, 0, 1, -1, 0, -256},
      {"row 0 has no cell above", {"o"}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    World w;
    // Adds 't', code 3 on a top side, and 'n', the value -256, to the characters CellOf knows.
    w.Map(c.map, 20, 16, 5, 5, {{'t', (3 << 8) | SideTop}, {'n', -256}});
    w.rt.state().framecounter = 7;
    Internals(w.rt).CreateObjectFromCell(c.col, c.row);
    const auto inits = w.Events(EvObjectInit);
    ASSERT_EQ(inits.size(), 1u) << c.what;
    // The init event carries code 16, the subcode, the cell's position in pixels (column x 20, row
    // x 16) and the frame counter set above, 7.
    EXPECT_EQ(inits[0], (CrossCallInfo{EvObjectInit, 16, c.subcode, 1, c.col * 20, c.row * 16, 7}))
        << c.what;
    EXPECT_EQ(w.Cell(c.col, c.row), c.cell) << c.what;
    if (c.row > 0) {
      EXPECT_EQ(w.Cell(c.col, c.row - 1), c.above) << c.what;
    }
    const ObjectEntry& o = w.rt.state().objectlist.back();
    EXPECT_EQ(o.origin, ObjectOrigin::MapCell);
    EXPECT_EQ(o.origincol, c.col);
    EXPECT_EQ(o.originrow, c.row);
    // No type 16 is registered in this World, so the object stays inactive.
    EXPECT_EQ(o.active, 0);  // no type answered
  }
}

TEST(BoundMap, CellsOutsideTheMapOrWithoutObjectCodesPlaceNothing) {
  World w;
  // Cell (0, 0) holds code 3, (1, 0) a top side and (0, 1) all sides, none of them an object code;
  // only (1, 1) has one.
  w.Map({"3T", "#o"});
  // Coordinates off the 2 x 2 map, and cells without object codes, place nothing and raise no
  // event.
  for (auto [c, r] :
       std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 1}, {1, 2}, {0, 0}, {1, 0}, {0, 1}}) {
    Internals(w.rt).CreateObjectFromCell(c, r);
  }
  EXPECT_TRUE(w.events.empty());
  Internals(w.rt).CreateObjectFromCell(1, 1);
  Internals(w.rt).CreateObjectFromCell(1, 1);  // scanned again: the code is gone
  EXPECT_EQ(w.Events(EvObjectInit).size(), 1u);
}

TEST(BoundMap, RemovedObjectsPutTheirCodesBack) {
  struct Case {
    const char* what;
    int32_t options;
    Removal removal;
    int32_t id;
    int32_t cell, above;
    size_t dones;
  };
  // Object 16 is made from 'O' under '3', taking subcode 3 and clearing both codes. Removal writes
  // (16 << 8) | SideTop and 3 << 8 back unless OptKeepMapCode is set, and Removal::All raises no
  // EvObjectDone.
  const Case cases[] = {
      {"inactive object removed with its done event", 0, Removal::Inactive, 0, (16 << 8) | SideTop,
       3 << 8, 1},
      {"keepmapcode puts nothing back", OptKeepMapCode, Removal::Inactive, 0, SideTop, 0, 1},
      {"end of level: no done event, codes back", 0, Removal::All, 0, (16 << 8) | SideTop, 3 << 8,
       0},
      {"removal by id", 0, Removal::ById, 1, (16 << 8) | SideTop, 3 << 8, 1},
  };
  for (const Case& c : cases) {
    World w;
    ObjectRecWords rec = Rec(16, 0, 0);
    rec[rw::Options] = c.options;
    w.Type(16, rec);
    w.Map({"3", "O"});
    Internals(w.rt).CreateObjectFromCell(0, 1);
    ASSERT_EQ(w.rt.state().objectlist.front().subcode, 3);
    // The object is marked inactive so that Removal::Inactive also removes it.
    w.rt.state().objectlist.front().active = 0;
    Internals(w.rt).RemoveObjects(c.removal, c.id);
    EXPECT_TRUE(w.rt.state().objectlist.empty()) << c.what;
    EXPECT_EQ(w.Cell(0, 1), c.cell) << c.what;
    EXPECT_EQ(w.Cell(0, 0), c.above) << c.what;
    EXPECT_EQ(w.Events(EvObjectDone).size(), c.dones) << c.what;
  }
}

TEST(BoundMap, PutBackUsesTheObjectsCurrentCodeAndSubcode) {
  World w;
  w.Type(16, Rec(16, 0, 0));
  w.Map({"3", "o"});
  Internals(w.rt).CreateObjectFromCell(0, 1);
  // The record now says type 17 with subcode 4, so removal writes these codes back rather than the
  // 16 and 3 the cells first held.
  ObjectRecWords changed = Rec(17, 0, 16);
  changed[rw::SubCode] = 4;
  changed[rw::Active] = 0;
  w.rt.WinSetObjectRec(1, changed, 0);
  Internals(w.rt).RemoveObjects(Removal::Inactive);
  EXPECT_EQ(w.Cell(0, 1), 17 << 8);
  EXPECT_EQ(w.Cell(0, 0), 4 << 8);
}

TEST(BoundMap, ACodeTheLevelDoesNotKnowIsLostForTheLevel) {
  World w;  // no type for code 16
  w.Map({"3", "o"});
  Internals(w.rt).CreateObjectFromCell(0, 1);
  // With no type for code 16, the next step removes the object with a done event, and neither code
  // returns to the map.
  Internals(w.rt).StepObjects();
  EXPECT_TRUE(w.rt.state().objectlist.empty());
  EXPECT_EQ(w.Events(EvObjectDone), (std::vector<CrossCallInfo>{{EvObjectDone, 0, 1}}));
  EXPECT_EQ(w.Cell(0, 1), 0);
  EXPECT_EQ(w.Cell(0, 0), 0);
}

TEST(BoundMap, QueryBoundCellOverCellsMasksAndLeaveMap) {
  // B asks for the side and slope bits and C for the code byte. A non-zero code comes back with
  // extra in its low bits: for example, 0x0301 with B | C gives 0x030f for extra 15 and 0x0301 for
  // extra 0.
  constexpr int32_t B = MapBoundsBit, C = MapCodesBit;
  struct Case {
    int32_t cell;  // 0x7fffffff: outside the map
    int32_t bounds;
    int32_t options;
    int32_t extra;
    int32_t value;
  };
  constexpr int32_t Out = 0x7fffffff;
  // A slope cell is returned in the upper half with 0xf0 below: 0x0081 with B gives 0x008100f0,
  // and 0x0381 with B | C gives 0x038f00f0. Outside the map, cells read as sides 0x0f and code
  // 0xff, or as 0 with OptLeaveMap.
  const Case cases[] = {
      {0x0301, 0, 0, 15, 0},
      {0x0301, B, 0, 15, 0x01},
      {0x0301, C, 0, 15, 0x030f},
      {0x0301, B | C, 0, 15, 0x030f},
      {0x0301, B | C, 0, 0, 0x0301},
      {0x0005, B, 0, 15, 0x05},
      {0x0005, C, 0, 15, 0},
      {0x0005, B | C, 0, 15, 0x05},
      {0x0081, 0, 0, 15, 0},
      {0x0081, B, 0, 15, 0x008100f0},
      {0x0081, C, 0, 15, 0},
      {0x0381, B | C, 0, 15, 0x038f00f0},
      {0x0381, C, 0, 15, 0x030f},
      {0x0381, B, 0, 0, 0x008100f0},
      {-256, B | C, 0, 15, -256},
      {-256, B, 0, 15, 0},
      {Out, 0, 0, 15, 0},
      {Out, B, 0, 15, 0x0f},
      {Out, C, 0, 15, 0xff0f},
      {Out, B | C, 0, 0, 0xff0f},
      {Out, B | C, OptLeaveMap, 15, 0},
      {0x0301, B | C, OptLeaveMap, 15, 0x030f},
  };
  for (const Case& c : cases) {
    World w;
    // Builds a one-cell map whose only cell holds the case's value; column 1 lies outside it.
    w.Map({"."}, 20, 16, 5, 5, {{'.', c.cell == Out ? 0 : c.cell}});
    const int32_t col = c.cell == Out ? 1 : 0;
    EXPECT_EQ(Internals(w.rt).QueryBoundCell(col, 0, c.options, c.bounds, c.extra), c.value)
        << std::hex << c.cell << " bounds " << c.bounds << " options " << c.options;
  }
}

// The cells examined at the start and by each band, on a map full of codes.
class Scans : public testing::Test {
 protected:
  World w;
  void SetUp() override {
    // The map is 60 x 50 cells, each holding object code 16, with 20 x 16 blocks and margins of 4;
    // the view at (400, 320) is on cell (20, 20).
    w.Map(std::vector<std::string>(50, std::string(60, 'o')), 20, 16, 4, 4);
    w.rt.WinSetViewPosition(400, 320, 0);
  }
  std::vector<std::pair<int32_t, int32_t>> Made() const {
    std::vector<std::pair<int32_t, int32_t>> cells;
    for (const auto& e : w.Events(EvObjectInit)) {
      // Counts only code-16 inits, turning their pixel positions back into cells.
      if (e.p1 == 16) cells.emplace_back(e.p4 / 20, e.p5 / 16);
    }
    return cells;
  }
};

TEST_F(Scans, StartingScanCoversTheViewAndTheMarginsColumnByColumn) {
  w.rt.BeginLevel();
  std::vector<std::pair<int32_t, int32_t>> expected;
  // Columns 15 to 41 and rows 15 to 40 are scanned, each column top to bottom. The range runs from
  // the view cell less the margin and one more, to the view cell plus 16 (or 15) shown cells, plus
  // the margin and one more.
  for (int32_t c = 20 - 5; c <= 20 + 21; ++c) {
    for (int32_t r = 20 - 5; r <= 20 + 20; ++r) expected.emplace_back(c, r);
  }
  EXPECT_EQ(Made(), expected);
  // ids follow the scan order; the level-start object comes last
  EXPECT_EQ(w.rt.state().objectlist.front().objectid, 1);
  // The level-start object, of type 0 and made by request, is added after the scan.
  EXPECT_EQ(w.rt.state().objectlist.back().objtype, 0);
  EXPECT_EQ(w.rt.state().objectlist.back().origin, ObjectOrigin::Requested);
}

TEST_F(Scans, EachMoveScansOneBandAtTheNewEdge) {
  struct Case {
    const char* what;
    int32_t dx, dy;
    bool column;
    int32_t band;  // the column or row examined
    int32_t first, last;
  };
  // view cell (20, 20), 16 x 15 cells shown, margins 4
  const Case cases[] = {
      {"right", 20, 0, true, 21 + 16 + 4 + 1, 20 - 5, 20 + 15 + 5},
      // one cell closer than the starting scan's first column: already examined
      {"left one", -20, 0, true, 19 - 4, 1, 0},
      {"left two", -40, 0, true, 18 - 4, 20 - 5, 20 + 15 + 5},
      {"down", 0, 16, false, 21 + 15 + 4 + 1, 20 - 5, 20 + 16 + 5},
      {"up one", 0, -16, false, 19 - 4, 1, 0},
      {"up two", 0, -32, false, 18 - 4, 20 - 5, 20 + 16 + 5},
      {"two cells right skip one", 40, 0, true, 22 + 16 + 4 + 1, 20 - 5, 20 + 15 + 5},
  };
  // Each case starts a fresh level at cell (20, 20), moves the view target by dx, dy pixels and
  // plays one frame. 'left one' expects an empty band (first 1, last 0) because column 15 was in
  // the starting scan, and 'two cells right' scans only column 43.
  for (const Case& c : cases) {
    World& world = w;
    // Events are cleared before and after BeginLevel so that only the played frame's band is
    // compared.
    world.events.clear();
    world.rt.WinSetViewPosition(400, 320, 0);
    world.rt.BeginLevel();
    world.events.clear();
    RuntimeState& s = world.rt.state();
    // With view speeds of 100, the single frame played is expected to bring the view to its
    // target.
    s.viewspeedx = s.viewspeedy = 100;
    s.viewtargetx = 400 + c.dx;
    s.viewtargety = 320 + c.dy;
    world.rt.PlayFrame();
    std::vector<std::pair<int32_t, int32_t>> expected;
    for (int32_t i = c.first; i <= c.last; ++i) {
      expected.push_back(c.column ? std::pair{c.band, i} : std::pair{i, c.band});
    }
    const auto made = Made();
    EXPECT_EQ(made, expected) << c.what;
    world.rt.EndLevel();
    // The map is rebuilt because placing objects cleared their codes, so each case starts from a
    // full map.
    SetUp();
  }
}

}  // namespace
}  // namespace vesk::test

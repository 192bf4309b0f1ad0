#include <gtest/gtest.h>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

constexpr int32_t B = MapBoundsBit, C = MapCodesBit;

ObjectRecWords Mover(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t bounce = B,
                     int32_t collide = B) {
  ObjectRecWords r = Moving(x, y, sx, sy);
  r[rw::BounceBounds] = bounce;
  r[rw::CollideBounds] = collide;
  return r;
}

// Blocks of 20 x 16; the object is 10 x 10.
TEST(MapBounds, LandingOnATopSideStopsAndTouches) {
  World w;
  w.Map({"....", "....", "TTTT", "...."});
  ObjectEntry& o = w.Spawn(Mover(20, 22, 0, 512));
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posy, 22);
  EXPECT_EQ(o.fixy, 22 * 256);
  EXPECT_EQ(o.speedy, 0);
  EXPECT_EQ(w.Events(EvObjectTouchBound),
            (std::vector<CrossCallInfo>{{EvObjectTouchBound, 5, 1, SideTop, 0}}));
}

TEST(MapBounds, RisingThroughAOneWayPlatform) {
  World w;
  w.Map({"....", "....", "TTTT", "...."});
  ObjectEntry& o = w.Spawn(Mover(20, 48, 0, -512));
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posy, 46);
  EXPECT_EQ(o.speedy, -512);
  EXPECT_TRUE(w.Events(EvObjectTouchBound).empty());
}

TEST(MapBounds, TheCornerCellStopsBothAxes) {
  World w;
  w.Map({"....", "....", "..#.", "...."});
  ObjectEntry& o = w.Spawn(Mover(30, 22, 512, 512));
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posx, 30);
  EXPECT_EQ(o.posy, 22);
  EXPECT_EQ(o.speedx, 0);
  EXPECT_EQ(o.speedy, 0);
  EXPECT_EQ(w.Events(EvObjectTouchBound),
            (std::vector<CrossCallInfo>{{EvObjectTouchBound, 5, 1, SideLeft | SideTop, 0}}));
}

TEST(MapBounds, ACornerIsNotQueriedWhenAScanHit) {
  struct Case {
    const char* name;
    std::vector<std::string> map;
    int32_t corner;  // the sides of the corner cell '#'
    int32_t x, y;    // where the object ends
  };
  const Case cases[] = {
      // the entered column hits (its cell has a left side); the corner's top is not asked
      {"column hit", {"....", "..L.", "..#.", "...."}, SideTop, 30, 24},
      // the entered row hits (its cell has a top side); the corner's left is not asked
      {"row hit", {"....", "....", ".T#.", "...."}, SideLeft, 32, 22},
  };
  for (const Case& c : cases) {
    World w;
    w.Map(c.map, 20, 16, 5, 5, {{'#', c.corner}});
    ObjectEntry& o = w.Spawn(Mover(30, 22, 512, 512));
    Internals(w.rt).StepObjects();
    EXPECT_EQ(o.posx, c.x) << c.name;
    EXPECT_EQ(o.posy, c.y) << c.name;
  }
}

// A special cell has no sides; the touch event reports its value, code and
// low byte together, times 256.
TEST(MapBounds, ASpecialCellIsReportedByItsWholeValue) {
  struct Case {
    int32_t cell;
    int32_t collide;
    int32_t code;
  };
  for (const Case c : {Case{0x20, B, 0x20 * 256}, Case{(3 << 8) | 0x20, B | C, 0x320 * 256}}) {
    World w;
    w.Map({"....", "....", "SSSS", "...."}, 20, 16, 5, 5, {{'S', c.cell}});
    ObjectEntry& o = w.Spawn(Mover(20, 22, 0, 512, B, c.collide));
    Internals(w.rt).StepObjects();
    EXPECT_EQ(o.posy, 24) << c.cell;  // no side stops it
    EXPECT_EQ(w.Events(EvObjectTouchBound),
              (std::vector<CrossCallInfo>{{EvObjectTouchBound, 5, 1, 0, c.code}}))
        << c.cell;
  }
}

TEST(MapBounds, MapCodesStopFromEverySideAndSidesDoNot) {
  World w;
  w.Map({"....", "..3.", "....", "..#."});
  ObjectEntry& coded = w.Spawn(Mover(30, 18, 512, 0, C, C));
  ObjectEntry& sided = w.Spawn(Mover(30, 50, 512, 0, C, C));
  Internals(w.rt).StepObjects();
  EXPECT_EQ(coded.posx, 30);
  EXPECT_EQ(sided.posx, 32);
  // the coded cell is reported with its code; side bits need MapBoundsBit
  EXPECT_EQ(w.Events(EvObjectTouchBound),
            (std::vector<CrossCallInfo>{{EvObjectTouchBound, 5, 1, 0, 3}}));
}

TEST(MapBounds, TheMapEdgeIsSolidUnlessTheObjectLeavesTheMap) {
  for (const bool leave : {false, true}) {
    World w;
    w.Map({"....", "....", "....", "...."});
    ObjectRecWords r = Mover(1, 20, -512, 0, B, B | C);
    r[rw::Options] = leave ? OptLeaveMap : 0;
    ObjectEntry& o = w.Spawn(r);
    Internals(w.rt).StepObjects();
    if (leave) {
      EXPECT_EQ(o.posx, -1);
      EXPECT_TRUE(w.Events(EvObjectTouchBound).empty());
    } else {
      EXPECT_EQ(o.posx, 1);
      EXPECT_EQ(w.Events(EvObjectTouchBound),
                (std::vector<CrossCallInfo>{{EvObjectTouchBound, 5, 1, SideRight, 255}}));
    }
  }
}

// Cells beyond an edge are outside cells, never the map's own edge row or
// column: an object that may leave the map passes freely over, under or beside
// a wall of the edge it is not beside, and one that may not is stopped by
// the outside where it reaches past the edge, whatever the edge row holds.
TEST(MapBounds, CellsBeyondAnEdgeAreOutsideNotTheEdgeRowOrColumn) {
  struct Case {
    const char* name;
    bool leave;
    int32_t x, y, sx, sy;
    int32_t endx, endy;
  };
  const Case cases[] = {
      {"wholly above, over the wall of row 0", true, 30, -40, 512, 0, 32, -40},
      {"wholly below, under the wall of the last row", true, 30, 100, 512, 0, 32, 100},
      {"wholly left, beside the platform of column 0", true, -40, 22, 0, 512, -40, 24},
      {"wholly right, beside the platform of the last column", true, 100, 22, 0, 512, 100, 24},
      {"half above, beside an empty cell of row 0: the outside stops it", false, 10, -6, 512, 0, 10,
       -6},
  };
  for (const Case& c : cases) {
    World w;
    w.Map({"..#.", "....", "T..T", "..#."});
    ObjectRecWords r = Mover(c.x, c.y, c.sx, c.sy);
    r[rw::Options] = c.leave ? OptLeaveMap : 0;
    ObjectEntry& o = w.Spawn(r);
    Internals(w.rt).StepObjects();
    EXPECT_EQ(o.posx, c.endx) << c.name;
    EXPECT_EQ(o.posy, c.endy) << c.name;
  }
}

// The direction bits say which way a map object last moved on each axis: a
// move left sets "left" and a move right clears it, a move up sets "up" and
// a move down clears it, and a frame without a move on an axis keeps its bit.
TEST(MapBounds, DirectionBitsFollowStrictMovesOfMapObjectsOnly) {
  World w;
  w.Map(std::vector<std::string>(10, std::string(10, '.')));
  ObjectEntry& o = w.Spawn(Mover(50, 50, -256, -256));
  ObjectEntry& plain = w.Spawn(Mover(50, 80, -256, -256, 0, 0));
  struct Step {
    const char* name;
    int32_t sx, sy;
    int32_t bits;  // of OptMovedLeft | OptMovedUp after it
  };
  const Step steps[] = {
      {"left and up", -256, -256, OptMovedLeft | OptMovedUp},
      {"down: x unchanged keeps left, down clears up", 0, 256, OptMovedLeft},
      {"right clears left, y unchanged keeps it clear", 256, 0, 0},
      {"up again", 0, -256, OptMovedUp},
  };
  for (const Step& s : steps) {
    o.speedx = s.sx;
    o.speedy = s.sy;
    Internals(w.rt).StepObjects();
    EXPECT_EQ(o.options & (OptMovedLeft | OptMovedUp), s.bits) << s.name;
    EXPECT_EQ(plain.options & (OptMovedLeft | OptMovedUp), 0) << s.name;
  }
}

TEST(MapBounds, AFastObjectTunnelsThroughAThinSide) {
  World w;  // only the band its leading edge enters is tested
  w.Map({"....", "....", "TTTT", "....", "...."});
  ObjectEntry& o = w.Spawn(Mover(20, 10, 0, 40 * 256));
  Internals(w.rt).StepObjects();
  EXPECT_EQ(o.posy, 50);
}

// Objects collide on their boxes after the move; the sides come from before it.
class PairCollisions : public testing::Test {
 protected:
  World w;
  void SetUp() override { w.Map(std::vector<std::string>(20, std::string(20, '.'))); }
  ObjectEntry& Obj(int32_t x, int32_t y, int32_t own, int32_t bounce, int32_t collide,
                   int32_t sy = 0) {
    ObjectRecWords r = Rec(5, x, y);
    r[rw::OwnBounds] = own;
    r[rw::BounceBounds] = bounce;
    r[rw::CollideBounds] = collide;
    r[rw::SpeedY] = sy;
    return w.Spawn(r);
  }
};

TEST_F(PairCollisions, BoxesThatOverlappedBeforeGiveNoSide) {
  Obj(100, 100, 0, 0, 1);
  Obj(105, 105, 1, 0, 0);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.Events(EvObjectCollide),
            (std::vector<CrossCallInfo>{{EvObjectCollide, 5, 1, 5, 2, 0}}));
}

TEST_F(PairCollisions, LandingOnAnotherGivesTopAndItGetsBottom) {
  Obj(100, 88, 1, 0, 1, 1024);
  Obj(100, 100, 1, 0, 1);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.Events(EvObjectCollide),
            (std::vector<CrossCallInfo>{{EvObjectCollide, 5, 1, 5, 2, SideTop},
                                        {EvObjectCollide, 5, 2, 5, 1, SideBottom}}));
}

// A 10 x 10 object A moves against B, 10 x 10 at (100, 100). Boxes overlap
// from one shared pixel on; a side counts only when A's old box lay wholly
// beyond B's old box on that side.
TEST(PairEdges, OverlapAndSidesAtTheirLastPixel) {
  struct Case {
    const char* name;
    int32_t x, y, sx, sy;
    std::vector<int32_t> sides;  // one per collision event; none when they miss
  };
  const Case cases[] = {
      {"from the left, last pixel onto B's first", 89, 100, 512, 0, {SideLeft}},
      {"from the left, touching but apart", 89, 100, 256, 0, {}},
      {"from the left, already sharing a column", 91, 100, 256, 0, {0}},
      {"from the right, first pixel onto B's last", 111, 100, -512, 0, {SideRight}},
      {"from the right, touching but apart", 111, 100, -256, 0, {}},
      {"from the right, already sharing a column", 109, 100, -256, 0, {0}},
      {"from above", 100, 89, 0, 512, {SideTop}},
      {"from above, already sharing a row", 100, 91, 0, 256, {0}},
      {"from below", 100, 111, 0, -512, {SideBottom}},
      {"from below, already sharing a row", 100, 109, 0, -256, {0}},
  };
  for (const Case& c : cases) {
    World w;
    w.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords a = Moving(c.x, c.y, c.sx, c.sy);
    a[rw::CollideBounds] = 1;
    w.Spawn(a);
    ObjectRecWords b = Rec(6, 100, 100);
    b[rw::OwnBounds] = 1;
    w.Spawn(b);
    Internals(w.rt).StepObjects();
    std::vector<int32_t> sides;
    for (const CrossCallInfo& e : w.Events(EvObjectCollide)) sides.push_back(e.p5);
    EXPECT_EQ(sides, c.sides) << c.name;
  }
}

TEST_F(PairCollisions, ABounceFactorAppliesOncePerObjectTouched) {
  for (const int others : {1, 2}) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords a = Rec(5, 100, 90);
    a[rw::BounceBounds] = 1;
    a[rw::SpeedY] = 600;
    a[rw::BounceY] = -128;  // factor 0.5
    ObjectEntry& o = world.Spawn(a);
    for (int i = 0; i < others; ++i) {
      ObjectRecWords b = Rec(5, 100 + i, 100);
      b[rw::OwnBounds] = 1;
      world.Spawn(b);
    }
    Internals(world.rt).StepObjects();
    EXPECT_EQ(o.speedy, others == 1 ? -300 : -150);
    EXPECT_EQ(o.posy, 90);
  }
}

TEST_F(PairCollisions, HandlersChangeLaterPairsThroughTheBoundsNotThroughActive) {
  for (const bool deactivate : {false, true}) {
    World world;
    world.Map(std::vector<std::string>(20, std::string(20, '.')));
    ObjectRecWords a = Rec(5, 100, 100);
    a[rw::CollideBounds] = 1;
    world.Spawn(a);
    for (int i = 0; i < 2; ++i) {
      ObjectRecWords b = Rec(6, 102 + i, 100);
      b[rw::OwnBounds] = 1;
      world.Spawn(b);
    }
    world.hooks[EvObjectCollide] = [&](const CrossCallInfo& e) {
      ObjectRecWords rec = world.rt.WinGetObjectRec(e.p2, 0).words;
      if (deactivate) {
        rec[rw::Active] = 0;
      } else {
        rec[rw::CollideBounds] = 0;
      }
      world.rt.WinSetObjectRec(e.p2, rec, 0);
    };
    Internals(world.rt).StepObjects();
    EXPECT_EQ(world.Events(EvObjectCollide).size(), deactivate ? 2u : 1u);
  }
}

// Positions beyond the fixed-point range saturate there; sums of far-out
// boxes never overflow.
TEST_F(PairCollisions, ExtremeBoxesDoNotOverflow) {
  ObjectRecWords a = Rec(5, Int32Max - 5, Int32Max - 5, Int32Max, Int32Max);
  a[rw::CollideBounds] = 1;
  a[rw::OwnBounds] = 1;
  a[rw::ForgetX] = a[rw::ForgetY] = Int32Max;
  w.Spawn(a);
  ObjectRecWords b = a;
  b[rw::PosX] = b[rw::PosY] = Int32Min;
  w.Spawn(b);
  Internals(w.rt).StepObjects();
  EXPECT_EQ(w.rt.state().objectlist.front().posx, 8388608);
  EXPECT_EQ(w.rt.state().objectlist.back().posx, -8388608);
}

}  // namespace
}  // namespace vesk::test

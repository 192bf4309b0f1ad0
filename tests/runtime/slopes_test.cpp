#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

ObjectRecWords Faller(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t ay) {
  ObjectRecWords r = Moving(x, y, sx, sy);
  r[rw::AccelY] = ay;
  r[rw::BounceBounds] = MapBoundsBit;
  return r;
}

std::vector<std::string> Grid(int cols, int rows, const std::vector<std::pair<int, int>>& cells,
                              char c) {
  std::vector<std::string> map(static_cast<size_t>(rows),
                               std::string(static_cast<size_t>(cols), '.'));
  for (auto [x, y] : cells) map[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
  return map;
}

// Blocks 20 x 16. A run descending to the right through (2,2) .. (5,5).
TEST(Slopes, ADescendingRunHoldsTheObjectOnItsSurfaceLine) {
  World w;
  w.Map(Grid(10, 10, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}, '\\'));
  ObjectEntry& o = w.Spawn(Faller(65, 40, 0, 256, 0));
  for (int i = 0; i < 6 && o.speedy != 0; ++i) Internals(w.rt).StepObjects();
  EXPECT_EQ(o.onslope, 1);
  EXPECT_EQ(o.slopedir, 1);
  EXPECT_EQ(o.slopeax, 70);
  EXPECT_EQ(o.slopeay, 55);
  EXPECT_EQ(o.posy, 45);  // bottom row 54: one pixel above the line at x 70
  EXPECT_EQ(o.speedy, 0);

  o.speedx = 256;
  o.accely = 512;
  int riding = 0;
  while (o.onslope == 1 && riding < 100) {
    const int32_t n = o.posx + 5;  // the centre before this step's move
    Internals(w.rt).StepObjects();
    ++riding;
    if (o.posx >= 100) break;  // the right end's rule takes over there
    EXPECT_EQ(o.posy, (n - 70) * 16 / 20 + 55 - 10) << "x " << o.posx;
    EXPECT_EQ(o.speedy, 0);
  }
  EXPECT_GE(riding, 30);
}

TEST(Slopes, RisingFasterThanAPixelAFrameLeavesTheSlope) {
  // Rising a pixel a frame (-256) keeps the slope; anything faster leaves it.
  for (const auto& [speedy, onslope] : {std::pair{-257, 0}, std::pair{-256, 1}}) {
    World w;
    w.Map(Grid(10, 10, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}, '\\'));
    ObjectEntry& o = w.Spawn(Faller(65, 40, 0, 256, 0));
    for (int i = 0; i < 6 && o.speedy != 0; ++i) Internals(w.rt).StepObjects();
    ASSERT_EQ(o.onslope, 1);
    // Eight steps up take the object's bottom out of the slope cells' rows,
    // where a fresh search would find none.
    o.speedy = speedy;
    for (int i = 0; i < 8; ++i) Internals(w.rt).StepObjects();
    EXPECT_EQ(o.onslope, onslope) << speedy;
    EXPECT_EQ(o.posy, 37) << speedy;
  }
}

// The ends of a run, for runs in both directions. A descending run's ends lie
// where its surface line meets the block edge beyond it. An ascending run's
// low (left) end lies at the ground's level beside it, 176; the formula as
// first written put it a block lower, at 192. Its high (right) end keeps the
// formula's 144, a block below the line's end: see the walks below.
TEST(Slopes, RunEndsInBothDirections) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> cells;
    char c;
    int32_t dir, lx, ly, rx, ry;
  };
  const Case cases[] = {
      {"ascending", {{5, 10}, {6, 9}, {7, 8}}, '/', -1, 90, 176, 150, 144},
      {"descending", {{5, 8}, {6, 9}, {7, 10}}, '\\', 1, 90, 128, 150, 176},
  };
  for (const Case& c : cases) {
    World w;
    w.Map(Grid(12, 14, c.cells, c.c));
    ObjectEntry& o = w.Spawn(Faller(125, 134, 0, 512, 0));
    Internals(w.rt).StepObjects();
    ASSERT_EQ(o.onslope, 1) << c.what;
    EXPECT_EQ(o.slopeax, 130) << c.what;
    EXPECT_EQ(o.slopeay, 151) << c.what;
    EXPECT_EQ(o.slopedir, c.dir) << c.what;
    EXPECT_EQ(o.slopelx, c.lx) << c.what;
    EXPECT_EQ(o.slopely, c.ly) << c.what;
    EXPECT_EQ(o.sloperx, c.rx) << c.what;
    EXPECT_EQ(o.slopery, c.ry) << c.what;
  }
}

// Past the low end of an ascending run the object stands on the line where
// the ground beside the run would be (the top of row 11), not a block lower.
TEST(Slopes, PastTheLowEndOfAnAscendingRunTheObjectStaysAtGroundLevel) {
  World w;
  w.Map(Grid(12, 14, {{5, 10}, {6, 9}, {7, 8}}, '/'));
  ObjectEntry& o = w.Spawn(Faller(125, 134, 0, 512, 0));
  Internals(w.rt).StepObjects();
  ASSERT_EQ(o.onslope, 1);
  o.speedx = -512;
  o.accely = 512;
  int held = 0;
  for (int i = 0; i < 40 && o.onslope == 1; ++i) {
    Internals(w.rt).StepObjects();
    EXPECT_LE(o.posy + o.height, 176) << "x " << o.posx;
    if (o.posy + o.height == 176) ++held;
  }
  EXPECT_EQ(o.onslope, 0);
  EXPECT_GE(held, 2);
}

// Walks across a run of three cells from the ground on one side to the ground
// on the other, a pixel a frame under gravity. Ground at the run's low side is
// the top of row 11 (176); at its high side the top of row 8 (128). No frame
// may lift the object by more than the slope's rise over its step, and each
// walk ends standing on the far ground.
TEST(Slopes, WalksOverARunFromGroundToGroundRiseNoFasterThanTheSlope) {
  const std::vector<std::string> ascending{
      "............", "............", "............", "............", "............",
      "............", "............", "............", "......./TTTT", "....../.....",
      "...../......", "TTTTT.......", "............", "............"};
  const std::vector<std::string> descending{
      "............",  "............", "............", "............",  "............",
      "............",  "............", "............", "TTTTT\\......", "......\\.....",
      ".......\\....", "........TTTT", "............", "............"};
  struct Case {
    const char* what;
    const std::vector<std::string>& map;
    int32_t fromX, fromGround, speedx, toX, toGround;
  };
  const Case cases[] = {
      {"up an ascending run", ascending, 20, 176, 256, 200, 128},
      {"down an ascending run", ascending, 200, 128, -256, 20, 176},
      {"up a descending run", descending, 200, 176, -256, 20, 128},
      {"down a descending run", descending, 20, 128, 256, 200, 176},
  };
  for (const Case& c : cases) {
    World w;
    w.Map(c.map);
    ObjectEntry& o = w.Spawn(Faller(c.fromX, c.fromGround - 10, c.speedx, 0, 128));
    bool arrived = false;
    for (int i = 0; i < 400 && !arrived; ++i) {
      const int32_t x = o.posx, y = o.posy;
      Internals(w.rt).StepObjects();
      const int32_t rise = y - o.posy, dx = std::abs(o.posx - x);
      ASSERT_LE(rise, (dx * 16 + 19) / 20) << c.what << ": at x " << o.posx;
      ASSERT_LE(o.posy + o.height, 176) << c.what << ": at x " << o.posx;
      arrived = c.speedx > 0 ? o.posx >= c.toX : o.posx <= c.toX;
    }
    ASSERT_TRUE(arrived) << c.what << ": stopped at x " << o.posx;
    EXPECT_EQ(o.posy + o.height, c.toGround) << c.what;
    EXPECT_EQ(o.onslope, 0) << c.what;
  }
}

}  // namespace
}  // namespace vesk::test

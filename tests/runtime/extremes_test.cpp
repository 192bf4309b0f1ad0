// Levels of random cells and records drawn from extreme values: the runtime
// must neither crash nor overflow (the sanitizer builds run this too), and the
// view must stay inside the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "tests/runtime/RuntimeFixture.h"

namespace vesk::test {
namespace {

// k below 16 picks one of the sixteen listed edge values, about four draws in five. Otherwise it
// returns a raw 32-bit draw, so fields get mostly boundary values and some arbitrary ones.
int32_t Pick(std::mt19937& rng) {
  static constexpr int32_t kEdges[] = {
      Int32Min, Int32Min + 1, -65536,   -257,
      -256,     -1,           0,        1,
      15,       128,          255,      256,
      65535,    Int32Max - 1, Int32Max, MapBoundsBit | MapCodesBit | 0xff};
  std::uniform_int_distribution<int> which(0, 19);
  const int k = which(rng);
  if (k < 16) return kEdges[k];
  return static_cast<int32_t>(rng());
}

TEST(Extremes, RandomLevelsOfExtremeValuesRunCleanly) {
  // A fixed seed makes every run draw the same 60 levels, so any failure repeats.
  std::mt19937 rng(20261214);
  size_t total = 0;
  for (int level = 0; level < 60; ++level) {
    World w;
    std::uniform_int_distribution<int32_t> size(1, 12), block(1, 40);
    const int32_t mw = size(rng), mh = size(rng);
    std::vector<int32_t> cells(static_cast<size_t>(mw * mh));
    // About one cell in three takes a Pick value. The rest pack a code from 0 to 39 above bit 8
    // with a random low byte.
    for (int32_t& c : cells)
      c = (rng() % 3 == 0)
              ? Pick(rng)
              : static_cast<int32_t>(rng() % 40) << 8 | static_cast<int32_t>(rng() % 256);
    // now and then blocks so large that the map is refused and they stay
    const auto blocksize = [&] {
      // k of 0 gives Int32Max and k of 1 gives 1 << 20, each about one draw in eight; any other k
      // gives 1 to 40.
      const int k = static_cast<int>(rng() % 8);
      return k == 0 ? Int32Max : k == 1 ? (1 << 20) : block(rng);
    };
    const int32_t bw = blocksize(), bh = blocksize();
    testing::internal::CaptureStderr();
    // rng() % 7 - 1 yields values from -1 to 5 for the two arguments after the layer count of 16.
    w.rt.WinSetBoundMap(bw, bh, PackCells(cells), mw, mh, 16, static_cast<int32_t>(rng() % 7) - 1,
                        static_cast<int32_t>(rng() % 7) - 1, 0);
    // The captured stderr is dropped, so messages about refused maps do not fill the test output.
    testing::internal::GetCapturedStderr();
    w.rt.state().devices.animations.push_back({1, 1, {{1, 0}, {2, -3}}, 0, 0, 0});
    w.rt.state().devices.animations.push_back({2, 1, {}, 0, 0, 0});
    // One animation has an empty frame list, so empty and non-empty lists are both stepped.
    w.rt.state().devices.animations.push_back({3, 1, {{1, 2}}, 0, 2, 1});
    for (int32_t code = 16; code < 40; ++code) {
      // Objects of codes 16 to 39 get every record word from Pick, then are forced active with a
      // sprite from 0 to 3. Coin flips decide whether the spawn position, far forget distances and
      // a zero SkipMove replace the random words.
      w.types[code] = [&rng](int32_t, int32_t x, int32_t y) {
        ObjectRecWords r{};
        for (int32_t& v : r) v = Pick(rng);
        r[rw::Active] = 1;
        r[rw::Sprite] = static_cast<int32_t>(rng() % 4);
        if (rng() % 2 == 0) r[rw::PosX] = x, r[rw::PosY] = y;
        if (rng() % 2 == 0) r[rw::ForgetX] = r[rw::ForgetY] = 1000;
        if (rng() % 2 == 0) r[rw::SkipMove] = 0;
        return std::optional<ObjectRecWords>(r);
      };
    }
    // During each object move, the hook may spawn an object, queue a user event, set the focus or
    // overwrite the moving object's whole record, all in the middle of the step.
    w.hooks[EvObjectMove] = [&](const CrossCallInfo& e) {
      if (rng() % 4 == 0)
        w.rt.WinInitGameObject(16 + static_cast<int32_t>(rng() % 24), Pick(rng), Pick(rng),
                               Pick(rng));
      if (rng() % 4 == 0) w.rt.WinCreateUserEvent(1, 0, 0, Pick(rng), Pick(rng), Pick(rng));
      if (rng() % 8 == 0)
        w.rt.WinSetObjectFocus(Pick(rng), Pick(rng), Pick(rng), Pick(rng), Pick(rng), Pick(rng), 0);
      if (rng() % 8 == 0) {
        ObjectRecWords r{};
        for (int32_t& v : r) v = Pick(rng);
        w.rt.WinSetObjectRec(e.p2, r, 0);
      }
    };
    for (int k = 0; k < 8; ++k) {
      w.devices.messages.push_back(
          {rng() % 2 ? WindowMessage::Kind::KeyPressed : WindowMessage::Kind::KeyReleased,
           static_cast<int32_t>(rng() % 140)});
    }
    w.rt.WinSetLevelOptions(0, 0, 0, 0, 1, 0, 0, 0);
    w.rt.WinSetViewPosition(Pick(rng), Pick(rng), 0);
    w.rt.BeginLevel();
    // The loop stops early when PlayFrame returns false. After each frame, the view must lie
    // between 0 and the level size minus the game size, clamped at 0 when the level is smaller
    // than the game area.
    for (int frame = 0; frame < 40 && w.rt.PlayFrame(); ++frame) {
      const RuntimeState& s = w.rt.state();
      EXPECT_GE(s.viewx, 0);
      EXPECT_GE(s.viewy, 0);
      EXPECT_LE(s.viewx, std::max(0, s.levelwidth - s.gamewidth));
      EXPECT_LE(s.viewy, std::max(0, s.levelheight - s.gameheight));
    }
    w.rt.EndLevel();
    total += w.events.size();
    EXPECT_TRUE(w.rt.state().objectlist.empty());
  }
  // The bound is 9600, twice the 4800 that two events in each of at most 40 frames of 60 levels
  // could give.
  EXPECT_GT(total, 60u * 80u * 2u);  // object events beyond each frame's two
}

}  // namespace
}  // namespace vesk::test

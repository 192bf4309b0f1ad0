// A short soak: every play level in turn under seeded random keys, with the
// game state and the objects checked after every frame (the long one is
// build/bench/soak, run by hand).
#include "tools/replay/Soak.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

TEST(Soak, RandomKeysOverEveryPlayLevelKeepTheGameInRange) {
  for (uint32_t seed : {1u, 2u}) {
    const soak::Report report = soak::run(seed, 1500, 4 * 1500, embeddedResources());
    EXPECT_GE(report.levels, 4) << "seed " << seed;
    EXPECT_GE(report.frames, 4 * 1500) << "seed " << seed;
    EXPECT_TRUE(report.problems.empty())
        << "seed " << seed << ": " << ::testing::PrintToString(report.problems);
  }
}

}  // namespace
}  // namespace vesk::game::test

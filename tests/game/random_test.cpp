// The game's random numbers and the helpers that draw from the game state's seed.
#include "game/Random.h"

#include <gtest/gtest.h>

#include "game/Accessors.h"
#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

TEST(Random, FromSeedOneEachDrawIs75TimesTheLastModulo65537) {
  int32_t seed = 1;
  std::vector<int32_t> draws;
  for (int i = 0; i < 4; ++i) {
    // Both halves of the answer are the new seed, so feeding next back in continues the sequence.
    const auto [r, next] = random(seed);
    EXPECT_EQ(r, next);
    draws.push_back(r);
    seed = next;
  }
  // Traced: 1 * 75 = 75, 75 * 75 = 5625, 5625 * 75 = 421875 - 6 * 65537 = 28653, and 28653 * 75 =
  // 2148975 - 32 * 65537 = 51791.
  EXPECT_EQ(draws, (std::vector<int32_t>{75, 5625, 28653, 51791}));
}

TEST(Random, TheTopSeedTakesTheNegativeBranchAndZeroStaysZero) {
  // 65536 is -1 modulo 65537, so the draw is -75 modulo 65537, that is 65462.
  EXPECT_EQ(random(65536).first, 65537 - 75);
  EXPECT_EQ(random(0), std::pair(0, 0));
}

// Each value may appear only once and must stay within 1 to 65536; after 65536 draws the sequence
// is back at 1, so no non-zero seed falls out of the cycle.
TEST(Random, ANonZeroSeedRunsThroughAll65536ValuesBeforeItRepeats) {
  std::vector<bool> seen(65537, false);
  int32_t seed = 1;
  for (int i = 0; i < 65536; ++i) {
    seed = random(seed).first;
    ASSERT_GE(seed, 1);
    ASSERT_LE(seed, 65536);
    ASSERT_FALSE(seen[static_cast<size_t>(seed)]) << "repeated after " << i << " draws";
    seen[static_cast<size_t>(seed)] = true;
  }
  EXPECT_EQ(seed, 1);
}

TEST(Random, TheClockSeedRunsFromOneAtMidnightTo142) {
  EXPECT_EQ(seedFromTime(0, 0, 0), 1);
  EXPECT_EQ(seedFromTime(23, 59, 59), 142);
  const int32_t now = clockSeed();
  EXPECT_GE(now, 1);
  EXPECT_LE(now, 142);
}

// A default state that differs only in its seed, so the helpers' draws can be predicted.
GameState seeded(int32_t seed) {
  GameState s;
  s.randseed = seed;
  return s;
}

TEST(RandomHelpers, EachDrawsItsCountAndAnswersFromTheSequence) {
  Unit u;
  // From seed 1 the draws are 75, 5625, 28653, 51791.
  auto [below, g1] = randomBelow(30, u.g(seeded(1)));
  EXPECT_EQ(below, 75 % 30);
  EXPECT_EQ(g1.gamestate.randseed, 75);

  auto [range, g2] = randomIntRange(4000, u.g(seeded(1)));
  // Two draws, each reduced modulo the range and subtracted: 75 - 1625 = -1550; the seed moves two
  // steps.
  EXPECT_EQ(range, 75 % 4000 - 5625 % 4000);
  EXPECT_EQ(g2.gamestate.randseed, 5625);

  auto [real, g3] = randomRealRange(1.0, u.g(seeded(1)));
  EXPECT_DOUBLE_EQ(real, 75 / 65535.0 - 5625 / 65535.0);
  EXPECT_EQ(g3.gamestate.randseed, 5625);

  auto [pan, g4] = randomPan(u.g(seeded(75)));
  // From seed 75 the next two draws are 5625 and 28653, so the pan is 625 - 3653 = -3028.
  EXPECT_EQ(pan, 5625 % 5000 - 28653 % 5000);
  EXPECT_EQ(g4.gamestate.randseed, 28653);
}

TEST(RandomHelpers, TheExtremesOfTheRealRangeAndTheZeroSeed) {
  Unit u;
  const auto [r, g] = randomRealRange(2.5, u.g(seeded(0)));
  EXPECT_EQ(r, 0.0);
  EXPECT_EQ(g.gamestate.randseed, 0);
  EXPECT_EQ(randomBelow(1, u.g(seeded(7))).first, 0);
  // Even a range of one that always answers 0 still advances the seed: 7 * 75 = 525.
  EXPECT_EQ(randomBelow(1, u.g(seeded(7))).second.gamestate.randseed, 525);
  EXPECT_EQ(randomIntRange(1, u.g(seeded(7))).first, 0);
}

TEST(RandomHelpers, PansStayWithinHalfTheRangeOverAWholePeriod) {
  Unit u;
  G g = u.g(seeded(1));
  for (int i = 0; i < 40000; ++i) {
    auto [pan, next] = randomPan(std::move(g));
    g = std::move(next);
    // A pan is the difference of two values from 0 to 4999, so it lies from -4999 to 4999; 40000
    // draws over the helper's two draws each cover the whole 65536-step period.
    ASSERT_GE(pan, -4999);
    ASSERT_LE(pan, 4999);
  }
}

}  // namespace
}  // namespace vesk::game::test

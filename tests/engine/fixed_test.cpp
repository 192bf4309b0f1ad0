/*
 * Checks rfx and fxr, the conversion between doubles and 32-bit words in 1/256ths: rfx scales by
 * 256, rounds halves to even, saturates at the int32 limits and maps NaN to 0, and fxr divides
 * back exactly.
 */
#include "engine/fixed.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vesk::test {
namespace {

struct RfxCase {
  double r;
  int32_t n;
};

// Halves fall to the even word: 3/512 scales to 1.5 and gives 2, 1/512 scales to 0.5 and gives 0,
// and -0.2 scales to -51.2 and gives -51.
TEST(Fixed, RfxRoundsHalvesToEven) {
  const RfxCase cases[] = {
      {0.5, 128},
      {1.0 / 512, 0},
      {3.0 / 512, 2},
      {-0.2, -51},
      {-1.0 / 512, 0},
      {-3.0 / 512, -2},
      {2147483647 / 256.0, 2147483647},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rfx(c.r), c.n) << c.r;
  }
}

TEST(Fixed, RfxSaturatesOutsideTheWordAndMapsNanToZero) {
  EXPECT_EQ(rfx(1e12), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(rfx(-1e12), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(rfx(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(rfx(std::nan("")), 0);
}

TEST(Fixed, FxrIsExact) {
  EXPECT_EQ(fxr(-51), -0.19921875);
  EXPECT_EQ(fxr(2147483647), 2147483647 / 256.0);
}

}  // namespace
}  // namespace vesk::test

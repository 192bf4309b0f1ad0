/*
 * Checks Runtime::MapGameKey against fixed cases. Named virtual key codes get their own game
 * codes. Other codes pass through unchanged only inside the game ranges, and every other code maps
 * to 0.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Runtime.h"

namespace vesk::test {
namespace {

TEST(MapGameKey, NamedKeysTakeTheGameCodes) {
  const std::pair<int32_t, int32_t> cases[] = {{8, 8},    {13, 10},  {27, 11}, {32, 32}, {35, 17},
                                               {36, 16},  {37, 12},  {38, 14}, {39, 13}, {40, 15},
                                               {112, 20}, {117, 25}, {123, 31}};
  for (const auto& [vk, game] : cases) EXPECT_EQ(Runtime::MapGameKey(vk), game) << vk;
}

TEST(MapGameKey, OtherKeysKeepTheirNumberInTheGameRangesOnly) {
  for (int32_t vk = -5; vk < 300; ++vk) {
    const bool named = vk == 8 || vk == 13 || vk == 27 || vk == 32 || (vk >= 35 && vk <= 40) ||
                       (vk >= 112 && vk <= 123);
    if (named) continue;
    // Negative codes, codes 0 to 31 that are not named, and codes from 128 up fall outside these
    // ranges, so they expect 0, as 1000 does.
    const bool same = vk == 33 || vk == 34 || (vk >= 41 && vk <= 111) || (vk >= 124 && vk <= 127);
    EXPECT_EQ(Runtime::MapGameKey(vk), same ? vk : 0) << vk;
  }
  EXPECT_EQ(Runtime::MapGameKey(1000), 0);
}

}  // namespace
}  // namespace vesk::test

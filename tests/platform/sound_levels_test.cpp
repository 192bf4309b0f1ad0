/*
 * Checks the conversions from hundredths of a decibel to mixer volume steps and side gains, and
 * the choice of playback rate, each against a table of inputs and exact results.
 */
#include <gtest/gtest.h>

#include "platform/SoundLevels.h"

namespace vesk::test {
namespace {

TEST(MixerVolume, HundredthsOfADecibelToMixerSteps) {
  // Gains above 0 dB are held at the full 128; -600 halves it to 64, and -6000 or below is silent.
  const std::pair<int32_t, int32_t> cases[] = {{0, 128},    {500, 128}, {-600, 64},  {-1000, 40},
                                               {-2000, 13}, {-6000, 0}, {-10000, 0}, {-20000, 0}};
  for (const auto& [db, volume] : cases) EXPECT_EQ(MixerVolume(db), volume) << db;
}

TEST(MixerPan, AttenuatesOnlyTheSideAwayFromThePan) {
  const std::pair<int32_t, PanGains> cases[] = {
      {0, {255, 255}},    {-1000, {255, 81}}, {1000, {81, 255}}, {2000, {26, 255}},
      {-10000, {255, 0}}, {10000, {0, 255}},  {25000, {0, 255}}, {-600, {255, 128}}};
  for (const auto& [pan, gains] : cases) {
    const PanGains g = MixerPan(pan);
    EXPECT_EQ(g.left, gains.left) << pan;
    EXPECT_EQ(g.right, gains.right) << pan;
  }
}

TEST(PlayFrequency, OwnRateForZeroElseClampedToTheBufferRange) {
  EXPECT_EQ(PlayFrequency(0, 22050), 22050);
  EXPECT_EQ(PlayFrequency(44100, 22050), 44100);
  // Rates below 100, negative ones included, come back as 100.
  EXPECT_EQ(PlayFrequency(50, 22050), 100);
  EXPECT_EQ(PlayFrequency(-5, 22050), 100);
  EXPECT_EQ(PlayFrequency(225280, 22050), 200000);
}

}  // namespace
}  // namespace vesk::test

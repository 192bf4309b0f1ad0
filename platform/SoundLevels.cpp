/*
 * Turns the game's decibel volume and pan into the mixer's linear scales, holding each value
 * within its range first.
 */
#include "platform/SoundLevels.h"

#include <algorithm>
#include <cmath>

namespace vesk {
namespace {

// Hundredths of a decibel to an amplitude ratio: -600 gives 10^-0.3, about 0.5.
double Gain(int32_t hundredthsDb) { return std::pow(10.0, hundredthsDb / 2000.0); }

}  // namespace

int32_t MixerVolume(int32_t hundredthsDb) {
  const int32_t v = std::clamp(hundredthsDb, VolumeMin, VolumeMax);
  if (v == VolumeMin) return 0;
  return static_cast<int32_t>(std::lround(128.0 * Gain(v)));
}

PanGains MixerPan(int32_t pan) {
  const int32_t p = std::clamp(pan, PanLeft, PanRight);
  const auto scaled = [](int32_t db) {
    if (db <= VolumeMin) return uint8_t{0};
    return static_cast<uint8_t>(std::lround(255.0 * Gain(db)));
  };
  PanGains g;
  // Panning left lowers the right side: pan -600 gives right 128 while left stays 255.
  if (p < 0) g.right = scaled(p);
  if (p > 0) g.left = scaled(-p);
  return g;
}

int32_t PlayFrequency(int32_t asked, int32_t ownRate) {
  if (asked == 0) return ownRate;
  return std::clamp(asked, FrequencyMin, FrequencyMax);
}

}  // namespace vesk

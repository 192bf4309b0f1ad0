// Volume, pan and frequency as the game gives them (hundredths of a decibel,
// -10000 left to 10000 right, samples per second), turned into what the mixer takes.
#pragma once

#include <cstdint>

namespace vesk {

inline constexpr int32_t VolumeMax = 0;       // full volume
inline constexpr int32_t VolumeMin = -10000;  // silence
inline constexpr int32_t PanLeft = -10000;
inline constexpr int32_t PanRight = 10000;
inline constexpr int32_t FrequencyMin = 100;  // the range a sound buffer accepts
inline constexpr int32_t FrequencyMax = 200000;

// Mixer volume 0..128 for an attenuation in hundredths of a decibel
// (values above 0 count as 0, below -10000 as -10000, which is silent).
int32_t MixerVolume(int32_t hundredthsDb);

// Left and right gains 0..255: the side away from the pan is attenuated by
// the pan's value in hundredths of a decibel, the other side stays full.
struct PanGains {
  uint8_t left = 255;
  uint8_t right = 255;
  friend bool operator==(const PanGains&, const PanGains&) = default;
};
PanGains MixerPan(int32_t pan);

// The rate a play is resampled to: the sample's own for 0, otherwise the
// asked rate held within FrequencyMin..FrequencyMax.
int32_t PlayFrequency(int32_t asked, int32_t ownRate);

}  // namespace vesk

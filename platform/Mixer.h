// Opens and closes SDL2_mixer's output; the sample device and the music
// device share it (the mixer counts the openings).
#pragma once

#include <cstdint>

namespace vesk {

// The output's frames a second.
inline constexpr int32_t MixerRate = 44100;

// Opens the output (MixerRate, 16 bits, stereo); false when there is none.
bool OpenMixer();
// Undoes one successful OpenMixer.
void CloseMixer();

}  // namespace vesk

// Opens and closes SDL2_mixer's output; the sample device and the music
// device share it (the mixer counts the openings).
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// The output's frames a second.
inline constexpr int32_t MixerRate = 44100;

// Opens the output (MixerRate, 16 bits, stereo); false when there is none,
// and `why` says why: SDL's reason, or that SDL_AUDIODRIVER names no audio
// driver SDL has.
bool OpenMixer(std::string& why);
// Undoes one successful OpenMixer.
void CloseMixer();

}  // namespace vesk

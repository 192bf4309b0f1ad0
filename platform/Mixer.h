// Opens and closes SDL2_mixer's output; the sample device and the music
// device share it (the mixer counts the openings).
#pragma once

namespace vesk {

// Opens the output (44.1 kHz, 16 bits, stereo); false when there is none.
bool OpenMixer();
// Undoes one successful OpenMixer.
void CloseMixer();

}  // namespace vesk

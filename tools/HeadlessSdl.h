// The tools run the game headless: SDL's dummy video and audio drivers,
// whatever the environment says.
#pragma once

#include <cstdlib>

namespace vesk::tools {

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" before SDL starts. A
// tool draws into memory and writes files; a driver chosen for the game (x11,
// pulseaudio, a bogus one) would only open a window on the user's display or
// the sound server, or fail where there is none.
inline void UseDummyDrivers() {
  for (const char* setting : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) ::setenv(setting, "dummy", 1);
}

}  // namespace vesk::tools

// The tools run the game headless: SDL's dummy video and audio drivers,
// unless the user chose a driver.
#pragma once

#include <cstdlib>

namespace vesk::tools {

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" where they are not set
// or set but empty, which SDL reads as not set (it would then open a window
// on the user's display, or the sound server): the user's own choice stands.
inline void UseDummyDriversUnlessChosen() {
  for (const char* setting : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) {
    const char* chosen = std::getenv(setting);
    if (chosen == nullptr || *chosen == '\0') ::setenv(setting, "dummy", 1);
  }
}

}  // namespace vesk::tools

// The tools run the game headless: SDL's dummy video and audio drivers,
// whatever the environment says, and nothing of the user's desktop session.
#pragma once

#include <cstdlib>

namespace vesk::tools {

// Keeps SDL off D-Bus for this process. SDL connects to the session bus as
// any of its subsystems starts, dummy drivers too; where no bus is named and
// DISPLAY is set, libdbus starts one for the user's display (it execs
// `dbus-launch --autolaunch`), which a headless run has no business with.
// An address of a type libdbus does not know is refused before anything is
// looked up or connected, and SDL then leaves D-Bus alone (also the system
// bus, which it asks for only after the session's). Call before SDL starts.
inline void KeepOffTheSessionBus() { ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1); }

// Sets SDL_VIDEODRIVER and SDL_AUDIODRIVER to "dummy" before SDL starts, and
// keeps SDL off the session bus. A tool draws into memory and writes files;
// a driver chosen for the game (x11, pulseaudio, a bogus one) would only open
// a window on the user's display or the sound server, or fail where there is
// none.
inline void UseDummyDrivers() {
  for (const char* setting : {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER"}) ::setenv(setting, "dummy", 1);
  KeepOffTheSessionBus();
}

}  // namespace vesk::tools

// What the player is told when SDL cannot draw into the game window: SDL's
// own reason, and what to try. SDL's software drawing knows the pixel formats
// of screens of 15, 16 and 24 bits of colour; OpenGL draws on any screen
// whose X server has GLX.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// One line, SDL's reason in it as SDL gave it.
std::string DrawingFailureLine(std::string_view sdlReason);

}  // namespace vesk

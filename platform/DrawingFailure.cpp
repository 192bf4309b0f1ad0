#include "platform/DrawingFailure.h"

namespace vesk {

std::string DrawingFailureLine(std::string_view sdlReason) {
  std::string line = "SDL cannot draw into the game window";
  if (!sdlReason.empty()) line += " (" + std::string(sdlReason) + ")";
  return line +
         ": try a screen of 24-bit colour, or OpenGL (an X server with GLX, and "
         "SDL_RENDER_DRIVER not set to software)";
}

}  // namespace vesk

#include "platform/DrawingFailure.h"

namespace vesk {
namespace {

constexpr std::string_view kOtherScreen = "try a screen of 24-bit colour";

}  // namespace

std::string DrawingFailureLine(std::string_view sdlReason, bool openGlRuns) {
  std::string line = "SDL cannot draw into the game window";
  if (!sdlReason.empty()) line += " (" + std::string(sdlReason) + ")";
  line += ": " + std::string(kOtherScreen);
  if (openGlRuns) line += ", or OpenGL (SDL_RENDER_DRIVER not set to software)";
  return line;
}

std::string UnknownScreenFormat() {
  return "SDL knows no pixel format of this screen: " + std::string(kOtherScreen);
}

}  // namespace vesk

/*
 * Builds what the player is told when SDL cannot draw: DrawingFailureLine joins SDL's reason with
 * at most two suggestions, SuggestsOpenGl decides the second of them, and UnknownScreenFormat
 * reuses the first one's phrase.
 */
#include "platform/DrawingFailure.h"

#include "platform/DriverNames.h"

namespace vesk {
namespace {

constexpr std::string_view kOtherScreen = "a screen of 24-bit colour";
constexpr std::string_view kOpenGl = "OpenGL (SDL_RENDER_DRIVER not set to software)";

}  // namespace

std::string DrawingFailureLine(std::string_view sdlReason, bool screenKnown, bool suggestOpenGl) {
  std::string line = "SDL cannot draw into the game window";
  if (!sdlReason.empty()) line += " (" + std::string(sdlReason) + ")";
  // The joint starts as ": try " and turns into ", or " after the first suggestion. With reason
  // "x" and both suggestions, the line reads "SDL cannot draw into the game window (x): try a
  // screen of 24-bit colour, or OpenGL (...)".
  std::string joint = ": try ";
  if (!screenKnown) {
    line += joint + std::string(kOtherScreen);
    joint = ", or ";
  }
  if (suggestOpenGl) line += joint + std::string(kOpenGl);
  return line;
}

bool SuggestsOpenGl(const std::optional<std::string>& renderDriver, bool triedOpenGl,
                    const std::function<bool()>& openGlRuns) {
  // The && chain calls openGlRuns last, so it is asked only when the other conditions already
  // hold.
  return !triedOpenGl && renderDriver && SameDriverName(*renderDriver, "software") && openGlRuns();
}

std::string UnknownScreenFormat() {
  return "SDL knows no pixel format of this screen: try " + std::string(kOtherScreen);
}

}  // namespace vesk

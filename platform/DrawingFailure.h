// What the player is told when SDL cannot draw into the game window: SDL's
// own reason, and what to try, only what can work there. SDL's software
// drawing knows the pixel formats of screens of 15, 16 and 24 bits of
// colour; OpenGL draws on any screen whose X server has GLX, but an X server
// of depth 8 offers no GLX.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// One line, SDL's reason in it as SDL gave it. Another screen is suggested
// only where SDL knows no pixel format of this one (not `screenKnown`): on
// a screen it knows, the reason is not the screen's (memory run out, say).
// OpenGL is suggested only where `openGlRuns`: it can run here, and was not
// chosen.
std::string DrawingFailureLine(std::string_view sdlReason, bool screenKnown, bool openGlRuns);

// Why the software renderer cannot draw on a screen whose pixel format SDL
// does not know, with what to try there; one phrase.
std::string UnknownScreenFormat();

}  // namespace vesk

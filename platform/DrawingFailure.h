// What the player is told when SDL cannot draw into the game window: SDL's
// own reason, and what to try, only what can work there. SDL's software
// drawing knows the pixel formats of screens of 15, 16 and 24 bits of
// colour; OpenGL draws on any screen whose X server has GLX, but an X server
// of depth 8 offers no GLX.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// One line, SDL's reason in it as SDL gave it. Another screen is suggested
// only where SDL knows no pixel format of this one (not `screenKnown`): on
// a screen it knows, the reason is not the screen's (memory run out, say).
// OpenGL is suggested where `suggestOpenGl` (SuggestsOpenGl below).
std::string DrawingFailureLine(std::string_view sdlReason, bool screenKnown, bool suggestOpenGl);

// Whether the line suggests OpenGL: only where the player named the
// software renderer (SDL_RENDER_DRIVER, `renderDriver`) and got it, OpenGL
// not tried (`triedOpenGl`), and OpenGL can run here (`openGlRuns`, asked
// only then). Where the game chose the software renderer itself, OpenGL was
// found wanting already, and the player was told so.
bool SuggestsOpenGl(const std::optional<std::string>& renderDriver, bool triedOpenGl,
                    const std::function<bool()>& openGlRuns);

// Why the software renderer cannot draw on a screen whose pixel format SDL
// does not know, with what to try there; one phrase.
std::string UnknownScreenFormat();

}  // namespace vesk

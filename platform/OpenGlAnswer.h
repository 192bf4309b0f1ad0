// What the OpenGL check (run in a process of its own) found, how it travels
// back to the game as text, and what the game makes of it: whether OpenGL
// is counted for the game window, passed over (and whether the player is told
// why), or cannot run here.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ChildAnswer.h"
#include "platform/RendererChoice.h"

namespace vesk {

// The ways SDL reaches OpenGL for a window.
enum class OpenGlWay {
  Glx,           // X11, through libGL's GLX
  EglOnX11,      // X11 with SDL_VIDEO_X11_FORCE_EGL
  EglOnWayland,  // Wayland: always EGL
};

std::string_view NameOf(OpenGlWay way);
// The way of that name ("glx", "egl-x11", "egl-wayland"); nothing for others.
std::optional<OpenGlWay> WayNamed(std::string_view name);

// What one way gave.
struct OpenGlFound {
  enum class State {
    Missing,    // no GLX or EGL on this display, or its library does not load
    Unreached,  // the check's own connection to the display was refused
    Refused,    // the library is there, but no OpenGL context could be made
    Indirect,   // a context was made, drawn through the X server (indirect GLX)
    Direct,     // a context was made and draws in the process
  };
  OpenGlWay way = OpenGlWay::Glx;
  State state = State::Missing;
  OpenGlDriver driver;  // what the driver says of itself (Direct, and GLX's query)
  std::string detail;   // Missing, Refused: why, in a few words
  friend bool operator==(const OpenGlFound&, const OpenGlFound&) = default;
};

// The answer as the check's process writes it, one line a field, and back;
// nothing where the text is not such an answer (whatever else a process
// may have written).
std::string WriteOpenGlAnswer(const std::vector<OpenGlFound>& found);
std::optional<std::vector<OpenGlFound>> ReadOpenGlAnswer(std::string_view text);

// What the game makes of OpenGL for the window, from how the check ended and
// what it said about the way SDL will take (nothing: SDL takes none that
// was asked about).
struct OpenGlVerdict {
  // Why OpenGL cannot run here; empty where it may (then SDL's own check decides).
  std::string cannotRun;
  // Why OpenGL is passed over unless the player names it or nothing else
  // draws; nothing where a graphics card draws it.
  std::optional<PassOver> passOver;
  friend bool operator==(const OpenGlVerdict&, const OpenGlVerdict&) = default;
};

OpenGlVerdict JudgeOpenGl(const ChildEnd& end, std::optional<OpenGlWay> way);

// What is known of SDL's renderers, for the choice: of OpenGL first the
// verdict (asked once, when an OpenGL renderer is first asked about: they
// share the display's driver), and `sdlCheck` (SDL's own check, which loads
// OpenGL into the game) only where the verdict leaves it open. Where the
// verdict passes OpenGL over, OpenGL is not loaded to learn more.
RendererProbe OpenGlRendererProbe(std::function<OpenGlVerdict()> verdict,
                                  std::function<std::string(std::string_view)> sdlCheck);

}  // namespace vesk

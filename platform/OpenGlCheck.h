// The OpenGL check: what OpenGL the display offers, asked in a process of its
// own so that what it loads (Mesa's driver, LLVM) stays out of the game, and
// whatever goes wrong there (a crash, an X error, a server gone, a hang)
// costs the game nothing but its answer. Started at the very beginning of the
// program, while the process has one thread, where its answer may change the
// renderer; its process then waits idle, with no connection to the display,
// until the screen's choice of renderer comes to OpenGL. The screen then
// tells it the way SDL took (SDL's own connection made), and it asks that
// way alone, on a connection of its own, while the screen waits for its
// answer (up to the time limit). So the display never sees the check before
// the game (a server that ends with its last client stays), the check holds
// one connection at most, and a way SDL did not take is never asked.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/ChildAnswer.h"
#include "platform/OpenGlAnswer.h"

namespace vesk {

// The ways SDL may take to OpenGL on the displays the environment names, as
// SDL reads it: X ($DISPLAY) through GLX, or EGL with SDL_VIDEO_X11_FORCE_EGL;
// Wayland ($WAYLAND_DISPLAY) through EGL. `getenv` reads one variable.
std::vector<OpenGlWay> WaysToAsk(const std::function<const char*(const char*)>& getenv);

// The way SDL takes with that video driver ("x11", "wayland"); nothing for others.
std::optional<OpenGlWay> WayOfVideoDriver(std::string_view driver, bool forceEgl);

// True where SDL_VIDEODRIVER names only drivers the check has no way to ask
// through (dummy, offscreen, kmsdrm, ...): not x11, nor wayland.
bool NoOpenGlWayIn(const char* videoDriverSetting);

// True where the check's answer may change the renderer, from the
// environment (`getenv`): a display is named, SDL_VIDEODRIVER leaves SDL a
// driver the check asks through, and the renderer settings leave the choice
// to ask about OpenGL (ChoiceMayAskAboutOpenGl).
bool OpenGlCheckMatters(const std::function<const char*(const char*)>& getenv);

// The questions of that way, as the check's process asks them (it alone:
// they load the driver, and they keep Mesa's software renderer from
// starting a thread a core), and the answer as the pipe carries it.
std::string AskOpenGl(OpenGlWay way);

class OpenGlCheck {
 public:
  static constexpr std::chrono::milliseconds kTimeLimit{5000};

  // The program's check: started where its answer may matter
  // (OpenGlCheckMatters), else not.
  static OpenGlCheck Start(std::chrono::milliseconds limit = kTimeLimit);
  // A check started whatever the environment says (the screen's own, where
  // the choice asks about OpenGL after all).
  static OpenGlCheck StartAlways(std::chrono::milliseconds limit = kTimeLimit);

  // `ask` answers in the check's process, once told the way, in place of the
  // display's questions.
  OpenGlCheck(const std::function<std::string(OpenGlWay)>& ask, std::chrono::milliseconds limit);
  OpenGlCheck() = default;  // not started

  bool started() const { return child_.started() || asked_; }

  // What the game makes of OpenGL by that way (nothing: a video driver the
  // check has no way for, answered at once). The first call with a way tells
  // the check to ask it, and waits for the answer; the time limit counts
  // from then. Call it once SDL's video has started: the game's own
  // connection to the display then stands before the check's.
  OpenGlVerdict verdict(std::optional<OpenGlWay> way);

 private:
  ChildAnswer child_;
  bool asked_ = false;
};

}  // namespace vesk

// The OpenGL check: what OpenGL the display offers, asked in a process of its
// own so that what it loads (Mesa's driver, LLVM) stays out of the game, and
// whatever goes wrong there (a crash, an X error, a server gone, a hang)
// costs the game nothing but its answer. Started at the very beginning of the
// program, while the process has one thread, it runs while the game starts;
// the screen waits for its answer (up to the time limit) only when its choice
// of renderer comes to OpenGL.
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

// True where SDL_VIDEODRIVER names only drivers without a display (dummy,
// offscreen): nothing is shown, and OpenGL never asked about.
bool OnlyHeadlessDrivers(const char* videoDriverSetting);

class OpenGlCheck {
 public:
  static constexpr std::chrono::milliseconds kTimeLimit{5000};

  // The check of the ways the environment names; not started where none, or
  // where SDL_VIDEODRIVER names only drivers without a display.
  static OpenGlCheck Start(std::chrono::milliseconds limit = kTimeLimit);

  // `ask` answers in the check's process in place of the display's questions.
  OpenGlCheck(const std::function<std::string()>& ask, std::chrono::milliseconds limit);
  OpenGlCheck() = default;  // not started

  bool started() const { return child_.started() || asked_; }

  // What the game makes of OpenGL by that way (nothing: a way that was not
  // asked about). The first call waits for the answer.
  OpenGlVerdict verdict(std::optional<OpenGlWay> way);

 private:
  ChildAnswer child_;
  bool asked_ = false;
};

}  // namespace vesk

// The game on a test's own X server: the environment it is started with, and
// its window as the test looks for it (the window the game's process made,
// waited for until it is shown or the game has ended).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tests/window/GameProcess.h"
#include "tests/window/XDisplay.h"

namespace vesk::game::test {

// The game's environment on a test's X server: its own video and sound
// drivers, the player's renderer settings left out; `more` added.
inline std::vector<std::string> GameEnv(const std::vector<std::string>& more = {}) {
  std::vector<std::string> env = {"SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                  "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"};
  env.insert(env.end(), more.begin(), more.end());
  return env;
}

// The game's window once it is shown; none when the game ended first or the
// window did not come within the deadline.
inline std::optional<Window> WaitForGameWindow(XDisplay& x, const GameProcess& game) {
  std::optional<Window> window;
  waitUntil([&] {
    return (window = x.findWindow("Veskaroo", game.pid())).has_value() || game.hasEnded();
  });
  return window;
}

}  // namespace vesk::game::test

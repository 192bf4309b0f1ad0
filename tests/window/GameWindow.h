// The game's window as a test looks for it on its own X server: the window
// the game's process made, waited for until it is shown or the game has
// ended (a game that ended at once is not waited for to the deadline).
#pragma once

#include <optional>

#include "tests/window/GameProcess.h"
#include "tests/window/XDisplay.h"

namespace vesk::game::test {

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

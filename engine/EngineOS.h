// The engine's reach into the world outside the game: the runtime's direct
// entry points, the framework's requests and the system beep. One exists
// per running game (built by `startGame` on the logic thread; tests build
// one over fakes) and travels with every `GSt` the engine hands the game.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/EngineReport.h"
#include "engine/WinApi.h"
#include "engine/gst.h"

namespace vesk {

// The framework's request link (platform/CrossCall.h): only the engine's
// level loop makes requests, so the game-facing header needs just its name.
class RequestLink;

struct EngineOS {
  WinApi& win;
  RequestLink& requests;
  std::function<void(int32_t type)> beep;
};

// The engine of a `GSt` the engine handed out; a `GSt` the game built
// itself cannot reach the engine.
template <class GS>
const EngineOS& engineOS(const GSt<GS>& g) {
  if (g.os == nullptr) {
    engineFatalError(
        "Run time error, an engine operation was called with a game state that the engine did not "
        "hand out");
  }
  return *g.os;
}

}  // namespace vesk

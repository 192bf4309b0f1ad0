// The runtime the program plays on: SDL's window, keys, sound and music,
// with the game's files from the embedded table first, then from disk.
// Kept behind plain pointers so that the game-facing header need not carry
// the runtime's headers.
#pragma once

#include <memory>

#include "engine/runtime/EngineCalls.h"
#include "engine/runtime/WinApi.h"
#include "platform/Resources.h"

namespace vesk {

struct ProgramRuntime {
  std::shared_ptr<void> owner;  // keeps the runtime and its devices alive
  WinApi* win = nullptr;
  RequestHandlers* handlers = nullptr;
};

// Made on the window thread, as the framework's window side asks.
ProgramRuntime makeProgramRuntime(EventLink& link, ResourceTable resources);

}  // namespace vesk

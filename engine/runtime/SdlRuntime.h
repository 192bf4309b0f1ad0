// The runtime as the program plays it: on SDL's screen, sound and music, with
// fonts from fontconfig and the game's files from the embedded table or disk.
#pragma once

#include <memory>

#include "engine/runtime/Runtime.h"
#include "platform/Resources.h"

namespace vesk {

// Makes the runtime with its devices on the window thread (the framework's
// `makeRuntime`); the devices go when the last owner lets go of the runtime.
std::shared_ptr<Runtime> MakeSdlRuntime(EventLink& link, ResourceTable resources = {});

}  // namespace vesk

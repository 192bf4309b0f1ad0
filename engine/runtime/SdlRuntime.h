// The runtime as the program plays it: on SDL's screen, sound and music, with
// fonts from fontconfig and the game's files from the embedded table or disk.
#pragma once

#include <chrono>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "platform/Mixer.h"
#include "platform/Resources.h"

namespace vesk {

class Display;
class OpenGlCheck;

// The runtime with its devices, and the display of its game window (for
// tools and tests that look at the frames). The devices go when the last
// owner lets go of the runtime.
struct SdlRuntime {
  std::shared_ptr<Runtime> runtime;
  const Display* display = nullptr;
};

// The program's sound output: opened on a thread of its own as the window
// opens, never waited for; the game plays silently until it is open.
inline MixerSettings SoundAlongsideTheGame() {
  return MixerSettings{.wait = std::chrono::milliseconds(0)};
}

// Makes the runtime with its devices on the window thread (the framework's
// window side). `openGl`: the OpenGL check the program started, for its
// screen (platform/OpenGlCheck.h); without one the screen starts its own.
// `sound`: how the sound output opens (tests and tools that measure the sound
// from the first frame wait for it with MixerSettings{}).
SdlRuntime MakeSdlRuntime(EventLink& link, ResourceTable resources = {},
                          OpenGlCheck* openGl = nullptr,
                          MixerSettings sound = SoundAlongsideTheGame());

}  // namespace vesk

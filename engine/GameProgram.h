// The start of a game as a program, for the program's `main`, the tools, the
// benchmarks and the tests of the two threads (never for the game's rules,
// which read engine/GameEngine.h): the window-and-event framework runs the
// game's process (engine/StdGameStart.h) with a runtime on the window thread.
#pragma once

#include <utility>
#include <vector>

#include "engine/StdGameStart.h"
#include "engine/runtime/SdlRuntime.h"
#include "platform/Framework.h"
#include "platform/OpenGlCheck.h"
#include "platform/ProcessStart.h"
#include "platform/Report.h"
#include "platform/Resources.h"

namespace vesk {

// Starts the game: the calling thread (the program's main thread) becomes
// the window thread and the game's logic runs on a logic thread.
//
// `makeRuntime` is called once, on the window thread, with the framework's
// `EventLink`, and returns a `std::unique_ptr` or `std::shared_ptr` to the runtime: a type that
// implements both `WinApi` (the direct entry points, called from the logic
// thread while the window thread waits) and `RequestHandlers` (the requests,
// served on the window thread). The runtime is destroyed on the window
// thread after the logic thread has ended.
template <class GS, class MakeRuntime>
void startGame(const Game<GS>& game, GS gs, const std::vector<GameAttribute>& attributes,
               MakeRuntime&& makeRuntime, HandoffMode mode = HandoffMode::Adaptive) {
  decltype(makeRuntime(std::declval<EventLink&>())) runtime;
  runFramework(
      [&](EventLink& link) -> RequestHandlers& {
        runtime = makeRuntime(link);
        return *runtime;
      },
      [&](RequestLink& requests) {
        const EngineOS os{*runtime, requests, MessageBeep};
        init(game, std::move(gs), attributes, os);
      },
      mode);
  runtime.reset();
}

// What a program does first of all, before it opens anything or starts a
// thread or a child: its standard streams open (on /dev/null where they were
// closed), SIGPIPE not fatal and SIGCHLD at its default
// (platform/ProcessStart.h).
inline void PrepareProgram() { PrepareProcess(); }

// Runs a program's body on its main thread, which becomes the window's:
// an exception it does not catch (memory running out under a limit on the
// address space) ends the program with one line and status 1, as one on
// the logic thread does, never with the runtime's abort.
template <class Body>
int RunProgram(Body&& body) {
  try {
    return body();
  } catch (...) {
    fatalErrorOfException("Run time error in the game's window");
  }
}

// What a program starts first, while it has one thread: the process that
// asks what OpenGL the display offers, where its answer may matter; it asks
// once the screen, choosing how to draw, tells it the way SDL took
// (platform/OpenGlCheck.h). Given to `startGameWithResources`.
inline OpenGlCheck StartOpenGlCheck() { return OpenGlCheck::Start(); }

// Plays the game as a program on SDL's window, keys, sound and music: the
// pictures, sounds and music come from `resources` first, then from files
// beside the program or in the working folder. Returns when the game ends.
// `openGl`: the OpenGL check the program started at its beginning, if any.
template <class GS>
void startGameWithResources(const Game<GS>& game, GS gs,
                            const std::vector<GameAttribute>& attributes, ResourceTable resources,
                            OpenGlCheck* openGl = nullptr) {
  startGame(game, std::move(gs), attributes, [resources, openGl](EventLink& link) {
    return MakeSdlRuntime(link, resources, openGl).runtime;
  });
}

}  // namespace vesk

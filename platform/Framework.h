// The window-and-event framework: one process of two threads that alternate.
//
// `runFramework` makes the calling thread the window thread (it must be the
// program's main thread: SDL wants video and events there) and starts the
// logic thread. The two speak through one seven-word record and two
// auto-reset events (platform/Handoff.h), so exactly one of them runs at any
// time and the data they share needs no lock.
//
// The seam for the runtime:
//  1. On the window thread, before the logic thread starts, the framework
//     calls `openWindowSide` with its `EventLink`. It builds the runtime (a
//     `GameRuntime`, engine/runtime/WinApi.h, in the program; stand-in
//     handlers in tests), keeps the link to raise engine events through, and
//     returns the `RequestHandlers` that serve requests on the window thread.
//     Whatever it builds is still alive when `runFramework` returns, and is
//     best destroyed by the caller afterwards, on the window thread.
//  2. The logic thread runs `logicMain` with the framework's `RequestLink`
//     (requests with and without event call-backs, the toolbox word, closing
//     the process). Everything the logic thread needs from `openWindowSide`'s
//     result may be captured by reference: the logic thread starts after it.
//  3. The window thread serves requests: 1900 answers 11 with the window,
//     1901 runs the level (engine events may be raised only inside it),
//     1903 to 1905 answer 10, the close request destroys the game window.
//     Unknown requests and unexpected events are reported on stderr and
//     answered 10, so neither thread is ever left waiting. An answer code
//     above 2000 ends the program with "HandleCallBacks " and the code.
//  4. Closing the process (`closeProcess`, or `logicMain` returning) calls
//     `WinDestroyGameWindow` on the window thread; when it is closed from
//     inside a level, the level is first asked to end (`EvQuitLevel` is
//     answered -1). Requests after the close are answered 10 unhandled.
//     `runFramework` returns when the logic thread has ended. An exception
//     out of `logicMain` ends the program.
#pragma once

#include <functional>

#include "platform/CrossCall.h"
#include "platform/Handoff.h"

namespace vesk {

using OpenWindowSide = std::function<RequestHandlers&(EventLink& events)>;
using LogicMain = std::function<void(RequestLink& requests)>;

void runFramework(const OpenWindowSide& openWindowSide, const LogicMain& logicMain,
                  HandoffMode mode = HandoffMode::Adaptive);

}  // namespace vesk

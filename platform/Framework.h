// The window-and-event framework: one process of two threads that alternate.
//
// `runFramework` makes the calling thread the window thread (it must be the
// program's main thread: SDL wants video and events there) and starts the
// logic thread. The two speak through one seven-word record and two
// auto-reset events (platform/Handoff.h), so exactly one of them runs at any
// time and the data they share needs no lock.
//
// The seam for the two sides:
//  1. On the window thread, before the logic thread starts, the framework
//     calls `openWindowSide` with its `EventLink`. It builds the window side
//     (the runtime, in the program; stand-ins in tests), keeps the link to
//     raise events through, and returns the `WindowSide` that serves requests
//     on the window thread. Whatever it builds is still alive when
//     `runFramework` returns, and is best destroyed by the caller afterwards,
//     on the window thread. The framework then calls `WindowSide::init` once.
//  2. The logic thread runs `logicMain` with the framework's `RequestLink`
//     (requests with and without event call-backs, the toolbox word, closing
//     the process). Everything the logic thread needs from `openWindowSide`'s
//     result may be captured by reference: the logic thread starts after it.
//  3. The window thread serves each request through `WindowSide::serve` and
//     sends its answer back. Events may be raised only while it serves a
//     request that came with event call-backs; requests that the logic side
//     makes while it handles an event are served at once, before the event's
//     reply. An unexpected event on the logic side is reported on stderr and
//     answered 10, so neither thread is ever left waiting. An answer code
//     above 2000 ends the program with "HandleCallBacks " and the code.
//  4. Closing the process (`closeProcess`, or `logicMain` returning) makes
//     `EventLink::closing` true and calls `WindowSide::close` on the window
//     thread once the request being served is done. Requests after the close
//     are answered 10 unhandled. `runFramework` returns when the logic thread
//     has ended. An exception out of `logicMain`, or out of the window
//     side while it serves, ends the program, and so does a logic thread
//     that the system refuses to start (status 1, a line).
#pragma once

#include <functional>

#include "platform/CrossCall.h"
#include "platform/Handoff.h"

namespace vesk {

using OpenWindowSide = std::function<WindowSide&(EventLink& events)>;
using LogicMain = std::function<void(RequestLink& requests)>;

void runFramework(const OpenWindowSide& openWindowSide, const LogicMain& logicMain,
                  HandoffMode mode = HandoffMode::Adaptive);

}  // namespace vesk

// Everything a game needs of the engine, and nothing of the runtime or the
// platform below it: the definition records, the game state's threading, the
// engine's operations for games and the defaults object types are built from,
// the fixed point in which speeds travel, the report of a case no rule covers,
// and the start of a game as a program.
#pragma once

#include <utility>
#include <vector>

#include "engine/ProgramRuntime.h"
#include "engine/StdGame.h"
#include "engine/StdGameDef.h"
#include "engine/fixed.h"
#include "engine/gst.h"
// runTimeError(rule, module): "Run time error, rule 'RULE' in module 'MODULE'
// does not match" on stderr, then the process ends at once with status 1,
// whichever thread finds the case (the other may be waiting in the hand-off).
#include "platform/Report.h"

namespace vesk {

// Plays the game as a program: the calling thread (the program's main thread)
// becomes the window thread, the game's logic runs on a logic thread, and the
// pictures, sounds and music come from `resources` first, then from files
// beside the program or in the working folder. Returns when the game ends.
template <class GS>
void startGameWithResources(const Game<GS>& game, GS gs,
                            const std::vector<GameAttribute>& attributes, ResourceTable resources) {
  ProgramRuntime runtime;
  runFramework(
      [&](EventLink& link) -> RequestHandlers& {
        runtime = makeProgramRuntime(link, resources);
        return *runtime.handlers;
      },
      [&](RequestLink& requests) {
        const EngineOS os{*runtime.win, requests, MessageBeep};
        init(game, std::move(gs), attributes, os);
      });
  runtime = ProgramRuntime{};
}

}  // namespace vesk

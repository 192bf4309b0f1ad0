// Everything a game needs of the engine, and nothing of the runtime or the
// platform below it but the engine's own seam to them: the definition records,
// the game state's threading, the engine's operations for games and the
// defaults object types are built from, the fixed point in which speeds
// travel, the codes the game shares with the runtime and the report of a case
// no rule covers, and the declaration of the game's process with its level
// loop (a game compiles it once for its state, including
// engine/StdGameStart.h in that one file). The start of a game as a program, with
// the framework and the runtime on SDL, is not here: the program starts the
// game through engine/GameProgram.h.
#pragma once

#include "engine/GameCodes.h"
#include "engine/GameInit.h"
#include "engine/RuleError.h"
#include "engine/StdGame.h"
#include "engine/StdGameDef.h"
#include "engine/fixed.h"
#include "engine/gst.h"

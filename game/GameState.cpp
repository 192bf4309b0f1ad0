/*
 * Gives the state before the first level, with every field at its default. Renders a state as one
 * line of text, booleans as true or false and the exit code as its word, 0 before any level has
 * ended.
 */
#include "game/GameState.h"

namespace vesk::game {

GameState InitialGameState() { return GameState{}; }

std::string describeState(const GameState& s) {
  const auto flag = [](bool b) { return b ? "true" : "false"; };
  return "curlevel=" + std::to_string(s.curlevel) + " nlevels=" + std::to_string(s.nlevels) +
         " titlemode=" + flag(s.titlemode) + " ingame=" + flag(s.ingame) +
         " exitcode=" + std::to_string(exitCodeWord(s.exitcode)) +
         " lives=" + std::to_string(s.lives) + " flies=" + std::to_string(s.flies) +
         " monbflys=" + std::to_string(s.monbflys) + " score=" + std::to_string(s.score) +
         " quit=" + flag(s.quit) + " gameover=" + flag(s.gameover) +
         " randseed=" + std::to_string(s.randseed);
}

}  // namespace vesk::game

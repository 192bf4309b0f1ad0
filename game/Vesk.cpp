/*
 * Assembles the game for the engine. VeskGame binds the five levels to the quit, next-level and
 * text functions, each wrapped by accGSt to act on G, and builds it once as a static.
 */
#include "game/Vesk.h"

#include "game/Levels.h"
#include "game/Sequencing.h"
#include "game/Texts.h"

namespace vesk::game {

const Game<GameState>& VeskGame() {
  static const Game<GameState> game{
      {TitleLevel(), Level0(), Level0b(), Level1(), Level2()},
      [](G g) { return accGSt(QuitFunction, std::move(g)); },
      [](G g) { return accGSt(NextLevelFunction, std::move(g)); },
      [](G g) { return accGSt(TextItems, std::move(g)); },
  };
  return game;
}

const std::vector<GameAttribute>& GameAttributes() {
  static const std::vector<GameAttribute> attributes{ScreenSize{{320, 240}}, ColorDepth{16}};
  return attributes;
}

GameState SeededGameState(int32_t seed) {
  // Only randseed differs from InitialGameState; every other field keeps its initial value.
  GameState s = InitialGameState();
  s.randseed = seed;
  return s;
}

}  // namespace vesk::game

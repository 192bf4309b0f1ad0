#include "game/Sequencing.h"

#include "game/Codes.h"

namespace vesk::game {

GameState PlayState(GameState s) {
  s.titlemode = false;
  s.ingame = true;
  s.lives = 3;
  s.flies = 0;
  s.monbflys = 0;
  s.score = 0;
  return s;
}

GameState TitleState(GameState s) {
  s.curlevel = levelNumber(LevelNumber::TitleLevel);
  s.titlemode = true;
  s.ingame = false;
  s.flies = 0;
  s.monbflys = 0;
  s.score = 0;
  s.gameover = false;
  return s;
}

std::pair<bool, GameState> QuitFunction(GameState s) {
  const bool quit = s.quit;
  s.quit = false;
  return {quit, s};
}

// The first test that holds decides.
std::pair<int32_t, GameState> NextLevelFunction(GameState s) {
  if (s.exitcode == ExitQuit) return {0, s};  // no level: the game ends
  if (s.exitcode == ExitAdvanced) {
    GameState p = PlayState(s);
    p.curlevel = levelNumber(LevelNumber::Level1);
    return {p.curlevel, p};
  }
  if (s.titlemode) {
    GameState p = PlayState(s);
    p.curlevel = s.curlevel + 1;
    return {p.curlevel, p};
  }
  if (s.exitcode == ExitDied && s.lives > 0) {
    s.lives -= 1;
    return {s.curlevel, s};
  }
  if (s.exitcode == ExitLevelDone && s.curlevel + 1 <= s.nlevels) {
    s.curlevel += 1;
    return {s.curlevel, s};
  }
  // Died with no life left, past the last level, or the first call.
  GameState title = TitleState(s);
  return {title.curlevel, title};
}

}  // namespace vesk::game

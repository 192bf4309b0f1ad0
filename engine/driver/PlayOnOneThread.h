// Plays a game on a `OneThreadDriver` and lets the caller watch its state:
// after every frame, as each level starts and as it ends. Once the driver is
// stopped the game is asked for no further level and ends.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/StdGameStart.h"
#include "engine/driver/OneThreadDriver.h"

namespace vesk {

template <class GS>
struct GameWatch {
  // The state at the end of a frame (as the level's quit question sees it).
  std::function<void(int64_t frame, const GS&)> afterFrame;
  // The state a level starts with, and its number.
  std::function<void(int64_t frame, int32_t level, const GS&)> levelStart;
  // The state a level ended with.
  std::function<void(int64_t frame, const GS&)> levelEnd;
};

// The game with its level questions watched; answers level 0 once the
// driver is stopped.
template <class GS>
Game<GS> watchedGame(Game<GS> game, OneThreadDriver& driver, const GameWatch<GS>& watch) {
  auto quit = std::move(game.quitfunction);
  game.quitfunction = [quit, &driver, watch](GSt<GS> g) {
    if (watch.afterFrame) watch.afterFrame(driver.frame(), g.gamestate);
    return quit(std::move(g));
  };
  auto next = std::move(game.nextlevelfunction);
  auto first = std::make_shared<bool>(true);
  game.nextlevelfunction = [next, &driver, watch, first](GSt<GS> g) {
    if (!*first && watch.levelEnd) watch.levelEnd(driver.frame(), g.gamestate);
    *first = false;
    auto [level, g2] = next(std::move(g));
    if (driver.stopped()) level = 0;
    if (level != 0 && watch.levelStart) watch.levelStart(driver.frame(), level, g2.gamestate);
    return std::pair{level, std::move(g2)};
  };
  return game;
}

// Plays the whole game from its first level until it ends or the driver is stopped.
template <class GS>
void playOnOneThread(OneThreadDriver& driver, const Game<GS>& game, GS gs,
                     const std::vector<GameAttribute>& attributes,
                     const GameWatch<GS>& watch = {}) {
  init(watchedGame(game, driver, watch), std::move(gs), attributes, driver.os());
}

}  // namespace vesk

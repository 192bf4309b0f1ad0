// A long run of the game under random keys: every play level in turn, each
// for a number of frames with seeded random presses and releases of the keys
// a player uses, the game state and the live objects checked after every
// frame. Header-only, so that the short soak among the tests and the long one
// run by hand share it.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/driver/PlayOnOneThread.h"
#include "game/Sequencing.h"
#include "game/Vesk.h"

namespace vesk::soak {

struct Report {
  int64_t frames = 0;
  int32_t levels = 0;                 // levels started
  std::vector<std::string> problems;  // the first few states or objects out of range
};

// What must hold of the game state at the end of every frame of a play level.
inline std::string checkState(const game::GameState& s) {
  if (s.curlevel < 2 || s.curlevel > 5) return "curlevel " + std::to_string(s.curlevel);
  if (s.lives < 0) return "lives " + std::to_string(s.lives);
  if (s.flies < 0 || s.monbflys < 0)
    return "counters " + std::to_string(s.flies) + "/" + std::to_string(s.monbflys);
  if (s.score < 0) return "score " + std::to_string(s.score);
  if (const int32_t code = game::exitCodeWord(s.exitcode); code < 0 || code > 4)
    return "exitcode " + std::to_string(code);
  if (s.randseed < 1 || s.randseed > 65536) return "randseed " + std::to_string(s.randseed);
  if (!s.ingame || s.titlemode) return "a play level runs outside the game";
  return {};
}

// Plays levels 2 to 5 in turn, each for `framesPerLevel` frames at most (Esc
// then ends it; a level lost or won ends sooner), under random keys from
// `seed`, until `totalFrames` frames have been played.
inline Report run(uint32_t seed, int64_t framesPerLevel, int64_t totalFrames,
                  ResourceTable resources,
                  const std::function<void(int64_t frame)>& everyFrame = {}) {
  OneThreadDriver driver(resources);
  Report report;
  uint32_t random = seed * 2654435761u + 1;
  const auto next = [&random] {
    random = random * 1664525u + 1013904223u;
    return random >> 8;
  };
  constexpr int32_t Keys[] = {VkLeft,  VkRight, VkSpace, VkLeft, VkRight,
                              VkSpace, VkUp,    VkDown,  VkEnter};
  int64_t levelStart = 0;
  bool escSent = false;
  const auto problem = [&report](const std::string& what) {
    if (report.problems.size() < 10) report.problems.push_back(what);
  };
  driver.beforeFrame = [&](int64_t frame) {
    if (frame - levelStart >= framesPerLevel) {
      if (!escSent) driver.press(VkEscape), driver.release(VkEscape);
      escSent = true;
      return;
    }
    if (next() % 6 != 0) return;
    const int32_t key = Keys[next() % std::size(Keys)];
    if (next() % 2 == 0) {
      driver.press(key);
    } else {
      driver.release(key);
    }
  };
  driver.afterFrame = [&](int64_t frame) {
    ++report.frames;
    for (const ObjectEntry& o : driver.runtime().state().objectlist) {
      if (std::abs(int64_t{o.posx}) > 1000000 || std::abs(int64_t{o.posy}) > 1000000) {
        problem("frame " + std::to_string(frame) + ": object " + std::to_string(o.objtype) +
                " at " + std::to_string(o.posx) + "," + std::to_string(o.posy));
      }
    }
    if (everyFrame) everyFrame(frame);
  };

  Game<game::GameState> soaked = game::VeskGame();
  auto started = std::make_shared<int32_t>(0);
  soaked.nextlevelfunction = [&, started, totalFrames](game::G st) {
    const int32_t n = (*started)++;
    if (report.frames >= totalFrames) return std::pair{0, std::move(st)};
    game::GameState s = game::PlayState(st.gamestate);
    s.curlevel = 2 + n % 4;
    s.exitcode = game::ExitCode{};
    s.quit = false;
    s.gameover = false;
    st.gamestate = s;
    levelStart = driver.frame();
    escSent = false;
    ++report.levels;
    return std::pair{s.curlevel, std::move(st)};
  };
  GameWatch<game::GameState> watch;
  watch.afterFrame = [&](int64_t frame, const game::GameState& s) {
    if (const std::string bad = checkState(s); !bad.empty())
      problem("frame " + std::to_string(frame) + ": " + bad);
  };
  game::GameState start = game::SeededGameState(static_cast<int32_t>(seed % 65536 + 1));
  playOnOneThread(driver, soaked, start, game::GameAttributes(), watch);
  return report;
}

}  // namespace vesk::soak

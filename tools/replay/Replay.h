// replay's core: the whole game played headless on one thread from the
// title, with a fixed seed and a key script, written as one line per
// happening. Header-only, so that the program and its tests run the same code.
//
//     F level-start <every game-state field as name=value>
//     F level-end   <every game-state field as name=value>
//     F sound id=I frequency=H volume=V pan=P delay=D
//                                                  (with sounds on; it plays D
//                                                  frames after frame F)
//     F game-end                                   (the game ended)
//     F stopped                                    (the frame limit was reached)
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver/KeyScript.h"
#include "engine/driver/PlayOnOneThread.h"
#include "game/Vesk.h"

namespace vesk::replay {

struct Options {
  int32_t seed = 1;
  int64_t frames = 100000;  // the frame limit
  bool sounds = false;
  std::vector<KeyChange> keys;  // in frame order
  // Called with the picture of each of these frames once it is drawn.
  std::map<int64_t, std::vector<std::string>> shots;
  std::function<void(int64_t frame, const std::string& out, const Surface16& picture)> onShot;
  // Called after every frame with the game state at its end and the driver
  // that plays it (its runtime holds the live objects).
  std::function<void(int64_t frame, const game::GameState&, OneThreadDriver&)> onFrame;
};

// Plays the game and writes its lines to `out`; answers true when the game
// ended by itself, false when the frame limit stopped it, or a line that
// `out` could not take (the run is of no use then).
inline bool play(const Options& options, ResourceTable resources, std::ostream& out) {
  OneThreadDriver driver(resources);
  size_t nextKey = 0;
  driver.beforeFrame = [&](int64_t frame) {
    for (; nextKey < options.keys.size() && options.keys[nextKey].frame <= frame; ++nextKey) {
      const KeyChange& k = options.keys[nextKey];
      if (k.down) {
        driver.press(k.virtualkey);
      } else {
        driver.release(k.virtualkey);
      }
    }
  };
  driver.afterFrame = [&](int64_t frame) {
    if (const auto it = options.shots.find(frame); it != options.shots.end() && options.onShot) {
      for (const std::string& path : it->second) options.onShot(frame, path, driver.picture());
    }
    if (frame + 1 >= options.frames || !out) driver.stop();
  };
  if (options.sounds) {
    driver.onRequest = [&out](const GameRequest& r) {
      if (r.kind != GameRequest::Kind::Sound) return;
      out << r.frame << " sound id=" << r.words[0] << " frequency=" << r.words[3]
          << " volume=" << r.words[1] << " pan=" << r.words[2] << " delay=" << r.words[4] << "\n";
    };
  }
  GameWatch<game::GameState> watch;
  watch.levelStart = [&out](int64_t frame, int32_t, const game::GameState& s) {
    out << frame << " level-start " << game::describeState(s) << "\n";
  };
  watch.levelEnd = [&out](int64_t frame, const game::GameState& s) {
    out << frame << " level-end " << game::describeState(s) << "\n";
  };
  if (options.onFrame) {
    watch.afterFrame = [&options, &driver](int64_t frame, const game::GameState& s) {
      options.onFrame(frame, s, driver);
    };
  }
  if (options.frames <= 0) driver.stop();
  playOnOneThread(driver, game::VeskGame(), game::SeededGameState(options.seed),
                  game::GameAttributes(), watch);
  const bool ended = !driver.stopped();
  out << driver.frame() << (ended ? " game-end" : " stopped") << "\n";
  return ended;
}

}  // namespace vesk::replay

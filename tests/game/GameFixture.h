// What the game's tests share.
//
// * `Unit`: the engine's reach on one thread (the real runtime, headless)
//   for calling an object type's event functions directly; every request the
//   game makes is kept in order with its words.
// * `Scenario`: a small level drawn in ASCII, played frame by frame through
//   the one-thread driver with the game's real object types, a fixed seed and
//   keys pressed at given frames; the game state after every frame and every
//   request are kept.
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/driver/PlayOnOneThread.h"
#include "engine/gameobjectutils.h"
#include "game/Codes.h"
#include "game/Levels.h"
#include "game/Sequencing.h"
#include "game/Sounds.h"
#include "game/Texts.h"
#include "game/Vesk.h"

namespace vesk::game {

// The game's enumerations as their numbers, in test messages.
inline std::ostream& operator<<(std::ostream& os, MoveMode m) {
  return os << "mode " << modeSprite(m);
}
inline std::ostream& operator<<(std::ostream& os, ExitCode c) {
  return os << "exit code " << exitCodeWord(c);
}
inline std::ostream& operator<<(std::ostream& os, MenuItem i) {
  return os << "item " << itemNumber(i);
}

}  // namespace vesk::game

namespace vesk::game::test {

using AnyState = GameObjectState<GameState>;

// The state an object type keeps, out of the engine's type-erased form.
template <class S>
S& own(AnyState& st) {
  return std::any_cast<S&>(st.objstate);
}

// The requests of one kind, described ("sound id=4 frequency=1976 ...").
std::vector<std::string> described(const std::vector<GameRequest>& requests,
                                   std::optional<GameRequest::Kind> kind = std::nullopt);

// A record as the runtime holds it and hands it back: speeds, accelerations
// and the like in whole 1/256ths.
GameObjectRec throughRuntime(const GameObjectRec& r);

struct Unit {
  OneThreadDriver driver{embeddedResources()};

  G g(GameState s = GameState{});
  const std::vector<GameRequest>& requests() const { return driver.requests(); }
  std::vector<std::string> said(std::optional<GameRequest::Kind> kind = std::nullopt) const {
    return described(requests(), kind);
  }

  // A new object of the type, as the engine creates it.
  AnyState init(const VeskObject& type, int32_t subcode = 0, Point2 pos = {100, 100},
                GameState s = {}, int32_t frame = 0);
};

// Cell values of the ASCII levels: '.' empty, '#' solid on all sides, '='
// solid on top only, 'M' the main character, '1'..'9' a subcode for the
// object below; other characters through the legend (a cell value each).
int32_t FixtureCell(char c, const std::map<char, int32_t>& legend);

// A play level of the rows given (20 x 16 pixel cells), with the play
// levels' object types and samples, no layers, no fades, the view at `view`.
Level<GameState> FixtureLevel(const std::vector<std::string>& rows,
                              const std::map<char, int32_t>& legend = {}, Point2 view = {0, 0});

// A play level's state at its start: a new game at level 2 with the seed given.
GameState PlayingState(int32_t seed = 1);

class Scenario {
 public:
  OneThreadDriver driver{embeddedResources()};
  std::vector<GameState> states;  // at the end of each frame played
  std::vector<GameState> levelEnds;

  // Keys for the frames to come: pressed or released before that frame.
  void press(int64_t frame, int32_t vk) { keys_[frame].push_back({vk, true}); }
  void release(int64_t frame, int32_t vk) { keys_[frame].push_back({vk, false}); }
  void tap(int64_t frame, int32_t vk) {
    press(frame, vk);
    release(frame + 1, vk);
  }

  // Plays `level` from `start` for at most `frames` frames; the game ends
  // when the level does (the next level asked for is none). `watch` runs
  // after every frame with the runtime at hand.
  void play(const Level<GameState>& level, int64_t frames, GameState start = PlayingState(),
            std::function<void(int64_t frame)> watch = {});

  // Plays the whole game, its levels (the title first) replaced by `levels`,
  // from `start` (the state before the first level) for at most `frames`
  // frames, the game's own level order deciding which level comes next.
  void playGame(std::vector<Level<GameState>> levels, int64_t frames,
                GameState start = SeededGameState(1),
                std::function<void(int64_t frame)> watch = {});

  // The level numbers started, with the state each started with.
  std::vector<std::pair<int32_t, GameState>> levelStarts;

  // The live objects of a code, in the runtime's list order.
  std::vector<const ObjectEntry*> objects(int32_t code);

 private:
  void run(const Game<GameState>& game, int64_t frames, GameState start,
           std::function<void(int64_t frame)> watch);

  std::map<int64_t, std::vector<std::pair<int32_t, bool>>> keys_;
};

}  // namespace vesk::game::test

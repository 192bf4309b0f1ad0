// The game's own state, threaded by the engine through every event, and the
// object states that several object types share.
#pragma once

#include <cstdint>
#include <string>

#include "engine/GameEngine.h"
#include "game/Codes.h"

namespace vesk::game {

struct GameState {
  int32_t curlevel = 0;          // the level being played, 1 to 5; 0 before the first
  int32_t nlevels = LevelCount;  // number of levels
  bool titlemode = false;        // the title level is running
  bool ingame = false;           // a play level is running
  int32_t exitcode = 0;          // how the level ended
  int32_t lives = 3;             // lives left
  int32_t flies = 0;             // flies collected
  int32_t monbflys = 0;          // butterflies collected
  int32_t score = 0;
  bool quit = false;      // the level ends at the end of this frame
  bool gameover = false;  // "GAME OVER" is shown
  int32_t randseed = 0;   // the random generator's seed
  friend bool operator==(const GameState&, const GameState&) = default;
};

// The game state as the engine threads it, with the toolbox word.
using G = GSt<GameState>;

// Every object type of the game, with its own state type-erased.
using VeskObject = GameObject<GameState>;

// An object type with its own state type `S`, and what its events work on.
template <class S>
using TypedObject = GameObject<GameState, S>;
template <class S>
using ObjState = GameObjectState<GameState, S>;

// Object types with no state of their own.
struct Void {
  friend bool operator==(const Void&, const Void&) = default;
};

// The title menu's state: the highlighted item, 1 to `nitems`.
struct MenuState {
  int32_t selected = 1;
  int32_t nitems = 3;
  friend bool operator==(const MenuState&, const MenuState&) = default;
};

// The main character's state.
struct MainCharState {
  int32_t movemode =
      1;             // 1 standing, 2 walking or landed, 3 jumping, 4 falling, 5 in water, 6 dead
  RealXY lastspeed;  // speed at the previous animation end
  RealXY prevspeed;  // speed at the one before
  int32_t enemynote = 0;  // note step of the stomp sound
  int32_t health = 3;     // hearts left
  // The arrow keys this character saw go down and not yet up: a key-up of
  // an arrow it never saw pressed changes nothing.
  bool leftheld = false;
  bool rightheld = false;
  friend bool operator==(const MainCharState&, const MainCharState&) = default;
};

// The state before the first level, with the seed 0.
GameState InitialGameState();

// Every field as name=value, in field order, separated by blanks.
std::string describeState(const GameState& s);

}  // namespace vesk::game

namespace vesk {
// The engine's level loop and event dispatch for the game's state are
// compiled once, in game/EngineCode.cpp, not in every file that starts a game.
extern template void init<game::GameState>(const Game<game::GameState>&, game::GameState,
                                           const std::vector<GameAttribute>&, const EngineOS&);
}  // namespace vesk

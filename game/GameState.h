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
  ExitCode exitcode{};           // how the level ended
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

// The title menu's items, numbered from 1 in the order they are shown.
enum class MenuItem : int32_t { Beginner = 1, Advanced = 2, Exit = 3 };

// An item's number, 1 to `nitems`, and the item with a number.
constexpr int32_t itemNumber(MenuItem i) { return static_cast<int32_t>(i); }
constexpr MenuItem itemAt(int32_t n) { return static_cast<MenuItem>(n); }

// The title menu's state: the highlighted item, and how many there are.
struct MenuState {
  MenuItem selected = MenuItem::Beginner;
  int32_t nitems = 3;
  friend bool operator==(const MenuState&, const MenuState&) = default;
};

// The main character's movement modes (`movemode`). A mode is also the
// number of the sprite that shows it: sprite k of the character in mode k.
enum class MoveMode : int32_t {
  StandMode = 1,  // standing still on the ground
  WalkMode = 2,   // walking, or just landed
  JumpMode = 3,   // moving up after a jump or a bounce
  FallMode = 4,   // falling
  WaterMode = 5,  // in water
  DeadMode = 6,   // dying
};
using enum MoveMode;

// The sprite a mode shows: the one place a mode becomes a record word.
constexpr int32_t modeSprite(MoveMode m) { return static_cast<int32_t>(m); }

// The main character's state.
struct MainCharState {
  MoveMode movemode = StandMode;
  RealXY lastspeed;       // speed at the previous animation end
  RealXY prevspeed;       // speed at the one before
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

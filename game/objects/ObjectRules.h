// Small rules that several object families share: the report of a case that
// no rule covers, and the sprite that a subcode picks.
#pragma once

#include <cstdint>
#include <string>

#include "game/ObjectKit.h"

namespace vesk::game {

// Ends the program with the run-time error of the uncovered case at `line`:
// "Run time error, rule '<case expression> [line: N]' in module 'Vesk' does not match".
[[noreturn]] inline void uncoveredCase(int32_t line) {
  runTimeError("<case expression> [line: " + std::to_string(line) + "]", GameModule);
}

// The sprite slot of a type whose subcode k shows sprite k + 1 (wrapping
// around at the top of the 32-bit range instead of overflowing).
inline int32_t spriteOfSubcode(int32_t subcode) {
  return static_cast<int32_t>(static_cast<uint32_t>(subcode) + 1u);
}

// What the enemies that a stomp knocks out (the walking enemy, the bee and
// the hopper) have in common: drawn at layer 2 and mirrored while moving
// left, an enemy to everything else, and met by the main character.
inline void stompableEnemy(GameObjectRec& r) {
  r.layer = AtLayer{2};
  r.options.mirrorleft = true;
  r.ownbounds = EnemyBound;
  r.collidebounds = MainCharBound;
}

}  // namespace vesk::game

#include "game/ObjectKit.h"
#include "game/mainchar/MainChar.h"

namespace vesk::game {

// Still to be written: the character's box and state, nothing more.
const VeskObject& MainCharObject() {
  static const VeskObject o = eraseGameObject(newObjectType(MainCharCode, {20, 32}, MainCharState{}));
  return o;
}

}  // namespace vesk::game

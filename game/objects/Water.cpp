#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {

// Three splash pieces (subcodes 1, 2, 3) 11 pixels above the water line.
G spawnSplash(int32_t x, int32_t y, G g) {
  for (int32_t piece = 1; piece <= 3; ++piece) g = createObject(SplashCode, piece, {x, y - 11}, std::move(g));
  return g;
}

}  // namespace vesk::game

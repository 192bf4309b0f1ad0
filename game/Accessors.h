// The named actions through which object types change the game state, and
// the random helpers that draw from the seed the game state carries. Each
// works inside the engine's `G` (game state and toolbox word) and leaves the
// toolbox word as it is.
#pragma once

#include <cstdint>
#include <utility>

#include "game/GameState.h"

namespace vesk::game {

G setQuit(G g);
G setgstexitcode(ExitCode n, G g);
G incgstlives(G g);
G incgstflies(G g);
G incgstmonbflys(G g);
// Adds n to the score with 32-bit wrap-around, as the score is kept.
G addgstscore(int32_t n, G g);
G setgstgameover(G g);
std::pair<int32_t, G> getgstlives(G g);
std::pair<int32_t, G> getgstscore(G g);

// One draw of the generator: the number, 1 to 65536 (0 while the seed is 0).
std::pair<int32_t, G> gsrand(G g);
// One draw r: r rem n, 0 to n - 1.
std::pair<int32_t, G> randomBelow(int32_t n, G g);
// Two draws a, then b: (a rem n) - (b rem n), -(n - 1) to n - 1.
std::pair<int32_t, G> randomIntRange(int32_t n, G g);
// Two draws a, then b: (a / 65535.0 - b / 65535.0) x x, about -x to x.
std::pair<double, G> randomRealRange(double x, G g);
// A pan from -4999 to 4999: randomIntRange 5000.
std::pair<int32_t, G> randomPan(G g);

}  // namespace vesk::game

// The program: plays the game, seeded from the time of day or from --seed.
#include <cstdio>
#include <optional>
#include <string_view>

#include "assets/EmbeddedResources.h"
#include "engine/GameProgram.h"
#include "game/Random.h"
#include "game/SeedOption.h"
#include "game/Vesk.h"

namespace vesk::game {

// Plays the game on the screen, keys, sound and music, with the pictures,
// sounds and music from `resources` first; returns when the game ends.
void Start(int32_t seed, ResourceTable resources) {
  startGameWithResources(VeskGame(), SeededGameState(seed), GameAttributes(), resources);
}

}  // namespace vesk::game

int main(int argc, char** argv) {
  const std::optional<int32_t> seed = vesk::game::parseSeedOptions(argc, argv);
  if (!seed) {
    std::fprintf(stderr, "usage: veskaroo [--seed N]   (N from 0 to 65535)\n");
    return 2;
  }
  vesk::game::Start(*seed == vesk::game::NoSeedGiven ? vesk::game::clockSeed() : *seed,
                    vesk::embeddedResources());
  return 0;
}

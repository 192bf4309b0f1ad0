// The program: plays the game, seeded from the time of day or from --seed.
#include <cstdio>

#include "assets/EmbeddedResources.h"
#include "engine/GameProgram.h"
#include "game/Random.h"
#include "game/SeedOption.h"
#include "game/Vesk.h"

namespace vesk::game {

// Plays the game on the screen, keys, sound and music, with the pictures,
// sounds and music from `resources` first; returns when the game ends.
void Start(int32_t seed, ResourceTable resources, OpenGlCheck& openGl) {
  startGameWithResources(VeskGame(), SeededGameState(seed), GameAttributes(), resources, &openGl);
}

}  // namespace vesk::game

namespace {

// The program after its process is prepared; `main` ends whatever it does
// not catch with a line.
int Play(int argc, char** argv) {
  const vesk::game::SeedOptions options = vesk::game::parseSeedOptions(argc, argv);
  if (!options.error.empty()) {
    std::fprintf(stderr, "veskaroo: %s\n%s", options.error.c_str(),
                 vesk::game::GameUsage().c_str());
    return 2;
  }
  if (options.help) return vesk::game::PrintGameHelp();
  // The process that asks what OpenGL the display offers is started now,
  // while the program has one thread, where its answer may matter; the
  // screen tells it which way to ask when it chooses how to draw.
  vesk::OpenGlCheck openGl = vesk::StartOpenGlCheck();
  vesk::game::Start(
      options.seed == vesk::game::NoSeedGiven ? vesk::game::clockSeed() : options.seed,
      vesk::embeddedResources(), openGl);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything else: whatever the game says reaches its own standard
  // error or nowhere, never a descriptor it opens later, and an X server
  // that goes away ends it with its line, never with a signal.
  vesk::PrepareProgram();
  return vesk::RunProgram([argc, argv] { return Play(argc, argv); });
}

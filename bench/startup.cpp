// Start-up: the time from the program's start to the first title frame
// composed, on the real two threads with SDL's devices (headless unless a
// video driver is chosen), and the peak memory of the process then.
//
//   build/bench/startup [RUNS]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/GameProgram.h"
#include "game/Vesk.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plays the game until the first title frame is composed; answers the time it took.
double firstTitleFrame() {
  using namespace vesk;
  using namespace vesk::game;
  const Clock::time_point start = Clock::now();
  std::optional<Clock::time_point> composed;
  Game<GameState> game = VeskGame();
  auto texts = game.textitems;
  game.textitems = [&composed, texts](G g) {
    if (!composed) composed = Clock::now();
    return texts(std::move(g));
  };
  game.quitfunction = [](G g) { return std::pair{true, std::move(g)}; };
  auto levels = std::make_shared<int>(0);
  auto next = game.nextlevelfunction;
  game.nextlevelfunction = [levels, next](G g) {
    auto [level, g2] = next(std::move(g));
    return std::pair{(*levels)++ == 0 ? level : 0, std::move(g2)};
  };
  startGameWithResources(game, SeededGameState(1), GameAttributes(), embeddedResources());
  return std::chrono::duration<double, std::milli>(composed.value_or(Clock::now()) - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> times{firstTitleFrame()};
  // The memory of one start, as the program makes it; later runs only time it.
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  for (int i = 1; i < runs; ++i) times.push_back(firstTitleFrame());
  std::sort(times.begin(), times.end());
  std::printf("first title frame: median %.1f ms, best %.1f ms, worst %.1f ms over %d runs\n",
              times[times.size() / 2], times.front(), times.back(), runs);
  std::printf("peak memory of one start: %.1f MB resident\n",
              static_cast<double>(usage.ru_maxrss) / 1024.0);
  return 0;
}

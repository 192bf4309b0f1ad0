/*
 * Carries out the game's named state actions and random draws on `G`. Setters hand `change` a
 * lambda that edits the state by reference. Getters and draws go through `accGSt`, answering a
 * value along with the state. Each draw advances `randseed`, so the order of the calls decides the
 * numbers.
 */
#include "game/Accessors.h"

#include "game/Random.h"

namespace vesk::game {
namespace {

// 32-bit addition that wraps around, as the game's counters are kept.
int32_t wrapAdd(int32_t a, int32_t b) {
  // Unsigned addition wraps instead of overflowing: 2147483647 + 1 gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

template <class F>
G change(F&& f, G g) {
  // The lambda takes its own copy of the state, lets `f` edit it and hands it back to `mapGSt`.
  return mapGSt(
      [&f](GameState s) {
        f(s);
        return s;
      },
      std::move(g));
}

}  // namespace

G setQuit(G g) {
  return change([](GameState& s) { s.quit = true; }, std::move(g));
}
G setgstexitcode(ExitCode n, G g) {
  return change([n](GameState& s) { s.exitcode = n; }, std::move(g));
}
G incgstlives(G g) {
  return change([](GameState& s) { s.lives = wrapAdd(s.lives, 1); }, std::move(g));
}
G incgstflies(G g) {
  return change([](GameState& s) { s.flies = wrapAdd(s.flies, 1); }, std::move(g));
}
G incgstmonbflys(G g) {
  return change([](GameState& s) { s.monbflys = wrapAdd(s.monbflys, 1); }, std::move(g));
}
G addgstscore(int32_t n, G g) {
  return change([n](GameState& s) { s.score = wrapAdd(s.score, n); }, std::move(g));
}
G setgstgameover(G g) {
  return change([](GameState& s) { s.gameover = true; }, std::move(g));
}
std::pair<int32_t, G> getgstlives(G g) {
  return accGSt([](GameState s) { return std::pair{s.lives, s}; }, std::move(g));
}
std::pair<int32_t, G> getgstscore(G g) {
  return accGSt([](GameState s) { return std::pair{s.score, s}; }, std::move(g));
}

std::pair<int32_t, G> gsrand(G g) {
  return accGSt(
      [](GameState s) {
        // Storing the new seed back is what makes the next draw differ from this one.
        const auto [r, seed] = random(s.randseed);
        s.randseed = seed;
        return std::pair{r, s};
      },
      std::move(g));
}

std::pair<int32_t, G> randomBelow(int32_t n, G g) {
  auto [r, g2] = gsrand(std::move(g));
  // n must be nonzero; with r = 75 and n = 10 this gives 5.
  return {r % n, std::move(g2)};
}

std::pair<int32_t, G> randomIntRange(int32_t n, G g) {
  auto [a, g2] = gsrand(std::move(g));
  auto [b, g3] = gsrand(std::move(g2));
  // From seed 1: a = 75 and b = 5625, so with n = 5000 the result is 75 - 625 = -550.
  return {a % n - b % n, std::move(g3)};
}

std::pair<double, G> randomRealRange(double x, G g) {
  auto [a, g2] = gsrand(std::move(g));
  auto [b, g3] = gsrand(std::move(g2));
  return {(a / 65535.0 - b / 65535.0) * x, std::move(g3)};
}

std::pair<int32_t, G> randomPan(G g) { return randomIntRange(10000 / 2, std::move(g)); }

}  // namespace vesk::game

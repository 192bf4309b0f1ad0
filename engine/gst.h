// The game state paired with the toolbox word, and the few operations with
// which the game and the engine thread that pair through every call.
//
// The toolbox word orders every call into the runtime: each call takes the
// word and hands it back, and the word it hands back goes to the next call.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>
#include <vector>

namespace vesk {

// The engine's reach into the runtime and the framework (engine/EngineOS.h).
struct EngineOS;

// `os` is the engine's own: it rides along with the pair so that the game's
// event functions can call the engine's operations for games; the game
// never sets or reads it.
template <class GS>
struct GSt {
  GS gamestate{};
  int32_t toolbox = 0;
  const EngineOS* os = nullptr;
};

template <class GS>
GSt<GS> toGSt(GS gs, int32_t tb) {
  return GSt<GS>{std::move(gs), tb};
}

template <class GS>
GSt<GS> toGSt(GS gs, int32_t tb, const EngineOS* os) {
  return GSt<GS>{std::move(gs), tb, os};
}

template <class GS>
std::pair<GS, int32_t> fromGSt(GSt<GS> g) {
  return {std::move(g.gamestate), g.toolbox};
}

// Changes the game state; the toolbox word is unchanged.
template <class GS, class F>
GSt<GS> mapGSt(F&& f, GSt<GS> g) {
  g.gamestate = f(std::move(g.gamestate));
  return g;
}

// Reads a value from the game state (and may change it); the toolbox word is unchanged.
template <class GS, class F>
auto accGSt(F&& f, GSt<GS> g) {
  auto [x, gs] = f(std::move(g.gamestate));
  g.gamestate = std::move(gs);
  return std::pair{std::move(x), std::move(g)};
}

// Runs a runtime action on the toolbox word at once; the game state is unchanged.
template <class GS, class A>
auto accToolboxGSt(A&& a, GSt<GS> g) {
  auto [x, tb] = a(g.toolbox);
  g.toolbox = tb;
  return std::pair{std::move(x), std::move(g)};
}

// Threads a state through a list, applying f to the elements in list order.
template <class X, class St, class F>
auto mapSt(F&& f, const std::vector<X>& xs, St st) {
  using Y = std::decay_t<decltype(f(xs.front(), std::move(st)).first)>;
  std::vector<Y> ys;
  ys.reserve(xs.size());
  for (const X& x : xs) {
    auto [y, next] = f(x, std::move(st));
    ys.push_back(std::move(y));
    st = std::move(next);
  }
  return std::pair{std::move(ys), std::move(st)};
}

}  // namespace vesk

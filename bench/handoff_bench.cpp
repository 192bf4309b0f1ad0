// One engine event's round trip through the real two-thread hand-off (the
// window thread raises it, the logic thread answers it with
// `handleGameEvents`), against a direct call of `handleGameEvents`.
// Run it pinned, e.g. `taskset -c 0 ./handoff_bench`, `taskset -c 0,1 ...`.
// The `Busy` cases add a thread that only burns its core (a competing busy
// process on the same cores); the `Gaps` cases do some work of varied length
// on the window side between two events, as the window thread does between
// the events of a frame (the time per event includes that work).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "engine/GameProgram.h"

namespace vesk {
namespace {

// A runtime that does nothing: only the hand-off and the dispatch are timed.
class NullWinApi : public WinApi {
 public:
  CountedString WinPackInt(int32_t) override { return {}; }
  WinResult WinInitGameBitmap(int32_t, const CountedString&, int32_t, int32_t, int32_t, int32_t,
                              int32_t tb) override {
    return {1, tb};
  }
  WinResult WinClearGameBitmap(int32_t, int32_t tb) override { return {0, tb}; }
  WinResult WinClearAllGameBitmaps(int32_t tb) override { return {0, tb}; }
  WinResult WinSetTransparentColor(int32_t, int32_t, int32_t, int32_t tb) override {
    return {0, tb};
  }
  WinResult WinInitTileSequence(int32_t, int32_t, const CountedString&, int32_t tb) override {
    return {0, tb};
  }
  WinResult WinSetBoundMap(int32_t, int32_t, const CountedString&, int32_t, int32_t, int32_t,
                           int32_t, int32_t, int32_t tb) override {
    return {0, tb};
  }
  WinResult WinSetViewPosition(int32_t, int32_t, int32_t tb) override { return {0, tb}; }
  WinResult WinInitLayer(int32_t, int32_t, const CountedString&, int32_t, int32_t, int32_t,
                         int32_t tb) override {
    return {0, tb};
  }
  WinResult WinClearLayer(int32_t, int32_t tb) override { return {0, tb}; }
  WinResult WinInitSpriteAnimation(int32_t, const CountedString&, int32_t, int32_t tb) override {
    return {1, tb};
  }
  WinResult WinSetObjectFocus(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                              int32_t tb) override {
    return {0, tb};
  }
  WinResult WinSetObjectRec(int32_t, const ObjectRecWords& w, int32_t tb) override {
    words_ = w;
    return {0, tb};
  }
  WinObjectRecResult WinGetObjectRec(int32_t, int32_t tb) override { return {0, words_, tb}; }
  WinResult WinDrawGameText(int32_t, int32_t, const CountedString&, int32_t, int32_t, int32_t,
                            int32_t, const CountedString&, int32_t, int32_t, int32_t, int32_t,
                            int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                            int32_t tb) override {
    return {0, tb};
  }
  WinResult WinPlayMusic(const CountedString&, int32_t, int32_t tb) override { return {0, tb}; }
  WinResult WinStopMusic(int32_t tb) override { return {1, tb}; }
  WinResult WinSetLevelOptions(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                               int32_t tb) override {
    return {0, tb};
  }
  WinResult WinInitSoundSample(int32_t, const CountedString&, int32_t, int32_t tb) override {
    return {0, tb};
  }

 private:
  ObjectRecWords words_{};
};

struct GameState {
  int64_t moves = 0;
  int levels = 0;
};

constexpr int32_t kCode = 26;
constexpr CrossCallInfo kInit{EvObjectInit, kCode, 0, 1, 0, 0, 0};
constexpr CrossCallInfo kMove{EvObjectMove, kCode, 1, 0, 0, 0, 0};

GameObject<GameState> moverType() {
  auto type = defaultGameObject<GameState>(kCode, Size{16, 16}, 0);
  type.move = [](GameObjectState<GameState, int> st) {
    ++st.objstate;
    ++st.gamestate.gamestate.moves;
    return st;
  };
  return eraseGameObject(type);
}

Game<GameState> benchGame() {
  Level<GameState> level;
  level.boundmap = BoundMap{{{0}}, {16, 16}, 16, 1, 1};
  level.objects = {moverType()};
  Game<GameState> game;
  game.levels = {level};
  game.nextlevelfunction = [](GSt<GameState> g) {
    return std::pair{g.gamestate.levels++ == 0 ? 1 : 0, g};
  };
  game.quitfunction = [](GSt<GameState> g) { return std::pair{true, g}; };
  game.textitems = [](GSt<GameState> g) { return std::pair{std::vector<GameText>{}, g}; };
  return game;
}

// Work of about `ns` nanoseconds on the window side between two events.
void workFor(int64_t ns) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::nanoseconds(ns);
  while (std::chrono::steady_clock::now() < end) {
  }
}

// From nothing to about 12 microseconds, with now and then a run of long
// pauses (a frame's drawing, a level's set-up).
int64_t gapNs(uint32_t i) {
  constexpr int64_t kGaps[] = {0, 300, 1000, 150, 3000, 500, 0, 12000};
  return i % 1024 >= 1018 ? 100'000 : kGaps[i % 8];
}

// The level raises one move event per benchmark iteration.
class BenchRuntime : public NullWinApi, public RequestHandlers {
 public:
  BenchRuntime(EventLink& link, benchmark::State& state, bool gaps)
      : link_(link), state_(state), gaps_(gaps) {}
  int32_t WinCreateGameWindow(int32_t, int32_t, int32_t, int32_t) override { return 1; }
  void WinPlayLevel() override {
    link_.raise(kInit);
    uint32_t i = 0;
    for (auto _ : state_) {
      if (gaps_) {
        workFor(gapNs(i++));
      }
      benchmark::DoNotOptimize(link_.raise(kMove));
    }
  }
  void WinPlaySoundSample(int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinInitGameObject(int32_t, int32_t, int32_t, int32_t) override {}
  void WinCreateUserEvent(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}

 private:
  EventLink& link_;
  benchmark::State& state_;
  const bool gaps_;
};

// A thread that burns its core until the benchmark ends.
class BusyThread {
 public:
  BusyThread()
      : thread_([this] {
          while (!stop_.load(std::memory_order_relaxed)) {
          }
        }) {}
  BusyThread(const BusyThread&) = delete;
  BusyThread& operator=(const BusyThread&) = delete;
  ~BusyThread() {
    stop_.store(true, std::memory_order_relaxed);
    thread_.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

void handOff(benchmark::State& state, HandoffMode mode, bool gaps = false) {
  startGame(
      benchGame(), GameState{}, {},
      [&state, gaps](EventLink& link) { return std::make_unique<BenchRuntime>(link, state, gaps); },
      mode);
}

void BM_HandoffAdaptive(benchmark::State& state) { handOff(state, HandoffMode::Adaptive); }
void BM_HandoffBlocking(benchmark::State& state) { handOff(state, HandoffMode::Blocking); }
void BM_HandoffAdaptiveBusy(benchmark::State& state) {
  BusyThread busy;
  handOff(state, HandoffMode::Adaptive);
}
void BM_HandoffBlockingBusy(benchmark::State& state) {
  BusyThread busy;
  handOff(state, HandoffMode::Blocking);
}
void BM_HandoffAdaptiveGaps(benchmark::State& state) {
  handOff(state, HandoffMode::Adaptive, true);
}
void BM_HandoffBlockingGaps(benchmark::State& state) {
  handOff(state, HandoffMode::Blocking, true);
}

// No framework at all: the requests are never issued.
class NoRequests : public RequestLink {
 public:
  CrossCallInfo request(const CrossCallInfo&, std::string_view) override { return {ReplyNone}; }
  CrossCallInfo requestWithCallbacks(const CrossCallInfo&, EventCallback) override {
    return {ReplyNone};
  }
  int32_t getIOToolbox() override { return 0; }
  void setIOToolbox(int32_t) override {}
  void closeProcess() override {}
};

void BM_DirectCall(benchmark::State& state) {
  NullWinApi win;
  NoRequests requests;
  const EngineOS os{win, requests, [](int32_t) {}};
  OSGameData<GameState> data;
  LevelHandle<GameState> lh;
  lh.objects = {createObjectHandle(moverType())};
  data.gamehandle.levels.push_back(std::move(lh));
  int32_t tb = 0;
  handleGameEvents(kInit, data, tb, os);
  for (auto _ : state) {
    benchmark::DoNotOptimize(handleGameEvents(kMove, data, tb, os));
  }
}

BENCHMARK(BM_DirectCall);
BENCHMARK(BM_HandoffAdaptive)->UseRealTime();
BENCHMARK(BM_HandoffBlocking)->UseRealTime();
BENCHMARK(BM_HandoffAdaptiveBusy)->UseRealTime();
BENCHMARK(BM_HandoffBlockingBusy)->UseRealTime();
BENCHMARK(BM_HandoffAdaptiveGaps)->UseRealTime();
BENCHMARK(BM_HandoffBlockingGaps)->UseRealTime();

}  // namespace
}  // namespace vesk

BENCHMARK_MAIN();

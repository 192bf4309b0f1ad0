// A whole game through the real framework and both threads, over a stand-in
// runtime: the window opens, a level runs with object events whose functions
// issue requests, and the process closes.
#include <gtest/gtest.h>

#include <new>

#include "engine/GameProgram.h"
#include "tests/engine/FakeRuntime.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::test {
namespace {

// The direct entry points of the recording fake, plus request handlers that
// log into the same log and a level that raises a script of events.
class StandInRuntime : public FakeWinApi, public RequestHandlers {
 public:
  StandInRuntime(std::vector<std::string>& log, EventLink& link)
      : FakeWinApi(log), log_(log), link_(link) {
    objects[1] = ObjectRecWords{};
  }
  ~StandInRuntime() override { log_.push_back("runtime destroyed"); }

  int32_t WinCreateGameWindow(int32_t w, int32_t h, int32_t d, int32_t f) override {
    log_.push_back("WinCreateGameWindow " + std::to_string(w) + " " + std::to_string(h) + " " +
                   std::to_string(d) + " " + std::to_string(f));
    return 1;
  }
  void WinPlayLevel() override {
    for (const CrossCallInfo& e : std::vector<CrossCallInfo>{
             {EvObjectInit, 26, 0, 1, 8, 9, 0}, {EvObjectMove, 26, 1}, {EvQuitLevel}}) {
      const CrossCallInfo r = RaiseEngineEvent(link_, e);
      log_.push_back("reply " + str(r));
    }
  }
  void WinPlaySoundSample(int32_t id, int32_t v, int32_t, int32_t, int32_t) override {
    log_.push_back("WinPlaySoundSample " + std::to_string(id) + " " + std::to_string(v));
  }
  void WinInitGameObject(int32_t c, int32_t s, int32_t x, int32_t y) override {
    log_.push_back("WinInitGameObject " + std::to_string(c) + " " + std::to_string(s) + " " +
                   std::to_string(x) + " " + std::to_string(y));
  }
  void WinCreateUserEvent(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) override {}
  void WinDestroyGameWindow() override { log_.push_back("WinDestroyGameWindow"); }

 private:
  std::vector<std::string>& log_;
  EventLink& link_;
};

struct Count {
  int moves = 0;
  int levels = 0;
};

TEST(StartGame, AGameRunsOnBothThreads) {
  const Watchdog watchdog;
  Level<Count> level;
  level.boundmap = BoundMap{{{0}}, {16, 16}, 16, 1, 1};
  auto type = defaultGameObject<Count>(26, Size{16, 16}, 0);
  type.move = [](GameObjectState<Count, int> st) {
    ++st.gamestate.gamestate.moves;
    st.gamestate = createNewGameObject(27, 2, Point2{3, 4}, st.gamestate).second;
    st.gamestate = playSoundSample(5, 9000, 0, 0, 0, st.gamestate).second;
    return st;
  };
  level.objects = {eraseGameObject(type)};
  Game<Count> game;
  game.levels = {level};
  game.nextlevelfunction = [](GSt<Count> g) {
    return std::pair{g.gamestate.levels++ == 0 ? 1 : 0, g};
  };
  game.quitfunction = [](GSt<Count> g) { return std::pair{true, g}; };
  game.textitems = [](GSt<Count> g) { return std::pair{std::vector<GameText>{}, g}; };

  std::vector<std::string> log;
  startGame(game, Count{}, {ColorDepth{16}},
            [&log](EventLink& link) { return std::make_unique<StandInRuntime>(log, link); });
  EXPECT_EQ(log, (std::vector<std::string>{
                     "WinCreateGameWindow 320 240 16 -1",
                     "WinSetBoundMap 16 16 <0> 1 1 16 1 1 tb=0",
                     "WinSetViewPosition 0 0 tb=1",
                     "WinSetLevelOptions -1 -1 -1 0 0 0 0 tb=2",
                     log[4],  // the new object's record, written after its init
                     "reply 10 0 0 0 0 0 0",
                     "WinGetObjectRec 1 tb=4",
                     "WinInitGameObject 27 2 3 4",
                     "WinPlaySoundSample 5 -1000",
                     "WinSetObjectRec " + log[4].substr(16, log[4].size() - 21) + " tb=5",
                     "reply 10 0 0 0 0 0 0",
                     "reply 11 -1 0 0 0 0 0",
                     "WinInitSoundSample -1 '' 0 tb=6",
                     "WinClearAllGameBitmaps tb=7",
                     "WinDestroyGameWindow",
                     "runtime destroyed",
                 }));
  EXPECT_EQ(log[4].rfind("WinSetObjectRec 1 26 0 1 8 9 ", 0), 0u) << log[4];
}

// The program's body on its main thread: its status passed on, and an
// exception it does not catch (memory running out before the framework
// runs or after it) one line and status 1.
TEST(StartGameDeathTest, AProgramsBodyEndsWithItsStatusOrOneLine) {
  EXPECT_EQ(RunProgram([] { return 7; }), 7);
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(RunProgram([]() -> int { throw std::bad_alloc(); }), testing::ExitedWithCode(1),
              "^Run time error in the game's window: out of memory \\(std::bad_alloc\\)\n$");
}

}  // namespace
}  // namespace vesk::test

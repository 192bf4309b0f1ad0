// A small game defined through the engine's records and started with
// `startGame` on the real two threads and SDL's devices, headless: two
// layers (one keyed, with an animated tile), a key-driven hero, a walker
// with an animation played once per object, a sound sample, looping music
// and a text item. Keys are pushed into SDL's queue; a frame is read while
// the window thread waits on the text items.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "engine/GameProgram.h"
#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/SdlRuntime.h"
#include "tests/e2e/EndToEndFixture.h"
#include "tests/handoff/Watchdog.h"
#include "tests/runtime/DeviceFixture.h"

namespace vesk::test {
namespace {

struct GameState {
  int32_t levels = 0;
  int32_t frames = 0;
};

// What the game saw, read after the game has ended.
struct Seen {
  int32_t keydowns = 0, keyups = 0, animations = 0, heroXAtKeyUp = 0;
  bool text = false, hero = false, layer = false;
};

Game<GameState> MakeGame(Seen& seen, SdlRuntime& runtime) {
  using State = GameObjectState<GameState, int>;
  const GameBitmap back{"Back.bmp", {40, 16}, 2, 3, std::nullopt};
  const GameBitmap keyed{"Back.bmp", {40, 16}, 2, 3, Point2{0, 0}};
  const GameBitmap sprites{"Sprites.bmp", {24, 16}, 2, 1, std::nullopt};
  const auto follow = [](Point2 view, int32_t) { return view; };

  GameObject<GameState, int> hero = defaultGameObject<GameState, int>(Hero, {24, 16}, 0);
  hero.sprites = {Sprite{sprites, {{1, 100}}, true}};
  hero.initobject = [](int32_t sub, Point2 pos, int32_t time, GSt<GameState> g) {
    State st = defaultInitObject<GameState, int>({24, 16}, 0, sub, pos, time, std::move(g));
    st.objrec.options.getkeys = true;
    st.objrec.layer = AtLayer{2};
    st.objrec.forgetdistance = {100, 100};
    return st;
  };
  hero.keydown = [&seen](int32_t key, State st) {
    if (key != KeyRight) return st;
    ++seen.keydowns;
    st.objrec.speed.rx = 2.0;
    // 6 dB down, fully left.
    st.gamestate = playSoundSample(1, 9400, -10000, 0, 0, std::move(st.gamestate)).second;
    return st;
  };
  hero.keyup = [&seen](int32_t key, State st) {
    if (key != KeyRight) return st;
    ++seen.keyups;
    st.objrec.speed.rx = 0.0;
    seen.heroXAtKeyUp = st.objrec.pos.x;
    return st;
  };

  GameObject<GameState, int> walker = defaultGameObject<GameState, int>(Walker, {24, 16}, 0);
  walker.sprites = {Sprite{sprites, {{1, 3}, {2, 3}}, false}};
  walker.initobject = [](int32_t sub, Point2 pos, int32_t time, GSt<GameState> g) {
    State st = defaultInitObject<GameState, int>({24, 16}, 0, sub, pos, time, std::move(g));
    st.objrec.speed.rx = 1.0;
    st.objrec.forgetdistance = {100, 100};
    return st;
  };
  walker.animation = [&seen](State st) {
    ++seen.animations;
    return st;
  };

  Level<GameState> level;
  std::vector<int32_t> row(20, 0);
  level.boundmap.map.assign(15, row);
  level.boundmap.map[6][3] = Hero << 8;
  level.boundmap.map[10][8] = Walker << 8;
  level.boundmap.blocksize = {20, 16};
  level.boundmap.firstobjectcode = 16;
  level.boundmap.marginx = level.boundmap.marginy = 2;
  level.layers = {Layer{back, {{1, 2}, {3, 4}, {5, 6}}, {}, follow},
                  Layer{keyed, {{0, 0}, {0, -1}}, {{-1, {{1, 2}, {2, 2}}}}, follow}};
  level.objects = {eraseGameObject(std::move(hero)), eraseGameObject(std::move(walker))};
  level.music = Music{"Tune.mid", true, false};
  level.soundsamples = {SoundSample{1, "JUMP.WAV", 2}};
  level.leveloptions.escquit = true;

  Game<GameState> game;
  game.levels = {std::move(level)};
  game.nextlevelfunction = [](GSt<GameState> g) {
    return accGSt([](GameState s) { return std::pair{s.levels++ == 0 ? 1 : 0, s}; }, std::move(g));
  };
  game.quitfunction = [](GSt<GameState> g) {
    return accGSt(
        [](GameState s) {
          HoldRightKeyFrom20To60(++s.frames);
          return std::pair{s.frames >= 200, s};
        },
        std::move(g));
  };
  game.textitems = [&seen, &runtime](GSt<GameState> g) {
    if (g.gamestate.frames == 100) {
      // The frame as composed so far (the text is drawn after this answer).
      Runtime& rt = *runtime.runtime;
      const Surface16& b = runtime.display->back();
      for (const ObjectEntry& o : rt.state().objectlist)
        if (o.objtype == Hero) seen.hero = b.at(o.posx + 5, o.posy + 5) == Code(5, 5);
      seen.layer = b.at(100, 200) == Code(20, 8);  // background cell (0, 0) repeated
    }
    if (g.gamestate.frames == 101) {
      seen.text = LivesTextShows(runtime.display->front());
    }
    GameText lives{"Lives %d",
                   3,
                   {4, 4},
                   Style{"Arial", 14, true, false},
                   Colour{255, 255, 255},
                   Shadow{{1, 1}, Colour{0, 0, 0}},
                   Alignment{}};
    return std::pair{std::vector<GameText>{lives}, std::move(g)};
  };
  return game;
}

TEST(EndToEndGame, StartGamePlaysALevelDefinedThroughTheRecords) {
  const Watchdog watchdog;
  const Bytes back = CodedBmp(80, 48);
  const Bytes sprites = CodedBmp(48, 16);
  const Bytes jump = SimpleWave(22050, 4410);
  const Bytes tune = QuietMidi();
  const Resource table[] = {
      {"Back.bmp", back}, {"Sprites.bmp", sprites}, {"JUMP.WAV", jump}, {"Tune.mid", tune}};
  Seen seen;
  SdlRuntime runtime;
  const Game<GameState> game = MakeGame(seen, runtime);
  startGame(game, GameState{}, {ScreenSize{{320, 240}}, ColorDepth{16}}, [&](EventLink& link) {
    runtime = MakeSdlRuntime(link, table, nullptr, MixerSettings{});
    return runtime.runtime;
  });
  runtime = SdlRuntime{};
  EXPECT_EQ(seen.keydowns, 1);
  EXPECT_EQ(seen.keyups, 1);
  EXPECT_NEAR(seen.heroXAtKeyUp, HeroXAtKeyUp, 4);
  EXPECT_GE(seen.animations, 30);  // 6 frames a round, 200 frames
  EXPECT_TRUE(seen.hero);
  EXPECT_TRUE(seen.layer);
  EXPECT_TRUE(seen.text);
}

}  // namespace
}  // namespace vesk::test

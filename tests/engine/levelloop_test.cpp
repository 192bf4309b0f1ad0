// The game's start and its level loop: the exact order of runtime calls of
// one level's set-up, run and release, and the level numbers.
#include <gtest/gtest.h>

#include "engine/GameProgram.h"
#include "tests/engine/FakeRuntime.h"

namespace vesk::test {
namespace {

// The game state: the level numbers to answer, in turn.
struct Plan {
  // Level numbers that nextlevelfunction answers, front first; each answer is removed, so this
  // must not be empty whenever a level ends in a test.
  std::vector<int32_t> next;
  // Marks left by the game's functions, so tests can see which of them ran.
  std::vector<std::string> seen;
};

// A layer on a bitmap of 16 by 16 cells, 8 across and 2 down (logged as 128 by 32), with a 2 by 2
// map and a position function that returns its point unchanged.
Layer layer(std::string bitmap, std::optional<Point2> transparent,
            std::vector<TileSequence> sequences) {
  return Layer{GameBitmap{std::move(bitmap), {16, 16}, 8, 2, transparent},
               {{1, 2}, {3, -1}},
               std::move(sequences),
               [](Point2 p, int32_t) { return p; }};
}

// A sprite on a bitmap of 32 by 32 cells, 2 across and 1 down (logged as 64 by 32), with its
// transparent colour at (-1, 0).
Sprite sprite(std::string bitmap, FramePairs pairs, bool loop) {
  return Sprite{GameBitmap{std::move(bitmap), {32, 32}, 2, 1, Point2{-1, 0}}, std::move(pairs),
                loop};
}

// Three levels: a full one exercising every set-up step, a bare one with none of the optional
// parts, and one whose music keeps playing and whose two layers share one bitmap.
Game<Plan> testGame() {
  Level<Plan> full;
  full.boundmap = BoundMap{{{0, 0x1a01}, {15, 0}}, {16, 16}, 16, 2, 3};
  full.initpos = {40, 8};
  full.layers = {layer("BackGr1.bmp", std::nullopt, {}),
                 layer("Qx.bmp", Point2{0, 0}, {{-1, {{5, 10}, {6, 10}}}, {-2, {{7, 3}}}})};
  auto bee = defaultGameObject<Plan>(26, Size{16, 16}, 0);
  bee.sprites = {sprite("Bees.bmp", {{1, 4}, {2, 4}}, true), sprite("Flash.bmp", {{1, 2}}, false)};
  auto log = defaultGameObject<Plan>(27, Size{16, 16}, std::string());
  log.sprites = {sprite("LogsPart.bmp", {{3, 1}}, true)};
  // Type 28 has no sprites, so it adds no runtime calls to the level's set-up.
  full.objects = {eraseGameObject(bee), eraseGameObject(defaultGameObject<Plan>(28, Size{}, 0)),
                  eraseGameObject(log)};
  full.music = Music{"Vesk.mid", true, false};
  full.soundsamples = {{1, "JUMP.WAV", 2}, {2, "HIT.WAV", 1}};
  full.leveloptions = LevelOptions{Colour{0, 300, -4}, true, false, true, false};

  Level<Plan> bare;  // no layers, no music, no samples, no objects
  bare.boundmap = BoundMap{{}, {8, 8}, 10, 0, 0};

  Level<Plan> keeps = bare;
  keeps.music = Music{"Vesk.mid", false, true};
  keeps.layers = {layer("Qx.bmp", std::nullopt, {}), layer("Qx.bmp", std::nullopt, {})};

  Game<Plan> g;
  g.levels = {full, bare, keeps};
  // Pops the front of Plan::next and answers it as the next level number.
  g.nextlevelfunction = [](GSt<Plan> s) {
    const int32_t n = s.gamestate.next.front();
    s.gamestate.next.erase(s.gamestate.next.begin());
    return std::pair{n, s};
  };
  g.quitfunction = [](GSt<Plan> s) {
    s.gamestate.seen.push_back("quit asked");
    return std::pair{true, s};
  };
  g.textitems = [](GSt<Plan> s) { return std::pair{std::vector<GameText>{}, s}; };
  return g;
}

TEST(LevelLoop, OneLevelsSetUpRunAndRelease) {
  FakeWorld w;
  // The first level's event script holds a single quit event, which the engine answers through
  // quitfunction.
  w.requests.levels = {{{EvQuitLevel}}};
  const Game<Plan> game = testGame();
  auto [gs, tb] = playLevel(Plan{}, game, 1, 1, w.os);
  EXPECT_EQ(gs.seen, std::vector<std::string>{"quit asked"});
  // 22 set-up calls and 7 release calls, each advancing the word from its start of 1, end at 30;
  // the request and the event between them leave it unchanged.
  EXPECT_EQ(tb, 30);
  // The bound map's two rows are flattened as 2 by 2, the colour 0, 300, -4 is logged as 0 255 0,
  // type 28 adds no calls, and only the layer bitmaps are cleared one by one before all bitmaps
  // are cleared.
  EXPECT_EQ(w.log, (std::vector<std::string>{
                       "WinSetBoundMap 16 16 <0 6657 15 0> 2 2 16 2 3 tb=1",
                       "WinSetViewPosition 40 8 tb=2",
                       "WinInitGameBitmap 0 'BackGr1.bmp' 128 32 16 16 tb=3",
                       "WinInitLayer 1 1 <1 2 3 -1> 2 2 1 tb=4",
                       "WinInitGameBitmap 0 'Qx.bmp' 128 32 16 16 tb=5",
                       "WinSetTransparentColor 2 0 0 tb=6",
                       "WinInitTileSequence 2 -1 <5 10 6 10> tb=7",
                       "WinInitTileSequence 2 -2 <7 3> tb=8",
                       "WinInitLayer 2 2 <1 2 3 -1> 2 2 1 tb=9",
                       "WinInitSoundSample 1 'JUMP.WAV' 2 tb=10",
                       "WinInitSoundSample 2 'HIT.WAV' 1 tb=11",
                       "WinPlayMusic 'Vesk.mid' 1 tb=12",
                       "WinInitGameBitmap 0 'Bees.bmp' 64 32 32 32 tb=13",
                       "WinSetTransparentColor 3 -1 0 tb=14",
                       "WinInitSpriteAnimation 3 <1 4 2 4> 1 tb=15",
                       "WinInitGameBitmap 0 'Flash.bmp' 64 32 32 32 tb=16",
                       "WinSetTransparentColor 4 -1 0 tb=17",
                       "WinInitSpriteAnimation 4 <1 2> 0 tb=18",
                       "WinInitGameBitmap 0 'LogsPart.bmp' 64 32 32 32 tb=19",
                       "WinSetTransparentColor 5 -1 0 tb=20",
                       "WinInitSpriteAnimation 5 <3 1> 1 tb=21",
                       "WinSetLevelOptions 0 255 0 1 0 1 0 tb=22",
                       "request 1901 0 0 0 0 0 0 with call-backs",
                       "event 513 0 0 0 0 0 0 -> 11 -1 0 0 0 0 0",
                       "level ends",
                       "WinStopMusic tb=23",
                       "WinInitSoundSample -1 '' 0 tb=24",
                       "WinClearLayer 1 tb=25",
                       "WinClearLayer 2 tb=26",
                       "WinClearGameBitmap 1 tb=27",
                       "WinClearGameBitmap 2 tb=28",
                       "WinClearAllGameBitmaps tb=29",
                   }));
}

TEST(LevelLoop, TheLevelsHandlesCarryTheSpriteIds) {
  FakeWorld w;
  // Objects of the level with their sprites converted: sprite 2 of type 26
  // is animation 2, and its record says so.
  w.win.objects[1] = ObjectRecWords{};
  // Object 1 of type 26 is initialised and then moved, so its record is written after the init
  // function has chosen sprite 2.
  w.requests.levels = {{{EvObjectInit, 26, 0, 1, 0, 0, 0}, {EvObjectMove, 26, 1}}};
  const Game<Plan> game = testGame();
  Game<Plan> g2 = game;
  g2.levels[0].objects[0].initobject = [](int32_t sub, Point2 p, int32_t f, GSt<Plan> g) {
    auto st = defaultInitObject(Size{16, 16}, std::any(0), sub, p, f, std::move(g));
    st.objrec.currentsprite = 2;
    return st;
  };
  playLevel(Plan{}, g2, 1, 1, w.os);
  // The sprite word holds the sprite number in its high half and that sprite's animation id in its
  // low half: 2 * 65536 + 2 = 131074.
  EXPECT_EQ(w.win.objects[1][9], 2 * 65536 + 2);
}

TEST(LevelLoop, LevelsWithoutLayersOrMusicAndWithKeptMusic) {
  FakeWorld w;
  const Game<Plan> game = testGame();
  // Level 2 has no layers, music or samples: the map is 0 by 0, the view and options take their
  // defaults, and release only resets the samples and clears all bitmaps.
  playLevel(Plan{}, game, 2, 1, w.os);
  EXPECT_EQ(w.log, (std::vector<std::string>{
                       "WinSetBoundMap 8 8 <> 0 0 10 0 0 tb=1",
                       "WinSetViewPosition 0 0 tb=2",
                       "WinSetLevelOptions -1 -1 -1 0 0 0 0 tb=3",
                       "request 1901 0 0 0 0 0 0 with call-backs",
                       "level ends",
                       "WinInitSoundSample -1 '' 0 tb=4",
                       "WinClearAllGameBitmaps tb=5",
                   }));
  w.log.clear();
  // Level 3's set-up takes words 1 to 8 (bound map, view, two bitmaps with their layers, music,
  // options), so its release runs from 9 to 14.
  playLevel(Plan{}, game, 3, 1, w.os);
  // Music that keeps playing is not stopped; a shared bitmap is cleared twice.
  const std::vector<std::string> release(w.log.end() - 6, w.log.end());
  EXPECT_EQ(release, (std::vector<std::string>{
                         "WinInitSoundSample -1 '' 0 tb=9",
                         "WinClearLayer 1 tb=10",
                         "WinClearLayer 2 tb=11",
                         "WinClearGameBitmap 1 tb=12",
                         "WinClearGameBitmap 1 tb=13",
                         "WinClearAllGameBitmaps tb=14",
                     }));
}

TEST(LevelLoop, StatesDoNotOutliveTheirLevel) {
  FakeWorld w;
  w.win.objects[1] = ObjectRecWords{};
  Game<Plan> game = testGame();
  // Level 2 gains a type 26 whose move function leaves a mark, so any move that finds a state
  // shows up in seen.
  game.levels[1].objects = {eraseGameObject(defaultGameObject<Plan>(26, Size{}, 0))};
  game.levels[1].objects[0].move = [](GameObjectState<Plan> st) {
    st.gamestate.gamestate.seen.push_back("moved");
    return st;
  };
  // Level 2 is played twice, since Plan::next answers 2 and then 0; the second play's script moves
  // object 1 without initialising it first.
  w.requests.levels = {{{EvObjectInit, 26, 0, 1, 0, 0, 0}, {EvObjectMove, 26, 1}},
                       {{EvObjectMove, 26, 1}}};
  auto [gs, tb] = playLevels(2, Plan{{2, 0}, {}}, game, 1, w.os);
  EXPECT_EQ(gs.seen, std::vector<std::string>{"moved"});  // the replay found no state
}

TEST(Start, TheWindowFollowsTheAttributes) {
  struct Case {
    std::vector<GameAttribute> attributes;
    std::string request;
  };
  // A missing attribute takes 320 by 240 at depth 8; when one kind is given twice, the first one
  // given is used, as the third case shows.
  const Case cases[] = {
      {{}, "request 1900 320 240 8 -1 0 0 (WinCreateGameWindow)"},
      {{ColorDepth{16}, ScreenSize{{320, 240}}},
       "request 1900 320 240 16 -1 0 0 (WinCreateGameWindow)"},
      {{ScreenSize{{640, 480}}, ScreenSize{{320, 200}}, ColorDepth{24}, ColorDepth{8}},
       "request 1900 640 480 24 -1 0 0 (WinCreateGameWindow)"},
  };
  for (const Case& c : cases) {
    FakeWorld w;
    // Plan::next holds only 0, so the first level asked for is none.
    init(testGame(), Plan{{0}, {}}, c.attributes, w.os);
    // Level 0 at once: the window opens, no level is played, the process closes.
    EXPECT_EQ(w.log, (std::vector<std::string>{c.request, "setIOToolbox 100", "closeProcess"}));
  }
}

TEST(Start, TheToolboxWordRunsFromTheFrameworkThroughEveryLevel) {
  FakeWorld w;
  // Plan::next answers level 2, level 2 again, then none.
  init(testGame(), Plan{{2, 2, 0}, {}}, {}, w.os);
  EXPECT_EQ(w.log[1], "WinSetBoundMap 8 8 <> 0 0 10 0 0 tb=100");
  // Each play of level 2 makes five runtime calls (100 to 104), so the second play starts at 105
  // and the framework gets 110 back.
  EXPECT_EQ(w.log[8], "WinSetBoundMap 8 8 <> 0 0 10 0 0 tb=105");
  EXPECT_EQ(w.log.end()[-2], "setIOToolbox 110");
}

TEST(LevelLoopDeathTest, ALevelNumberOutOfRangeEndsTheProgramBeforeAnyCall) {
  // testGame has three levels numbered from 1, so both 4 and -1 are outside the range.
  for (int32_t n : {4, -1}) {
    FakeWorld w;
    EXPECT_DEATH(playLevels(n, Plan{}, testGame(), 1, w.os),
                 "Run time error, level number " + std::to_string(n) + " is out of range");
  }
}

}  // namespace
}  // namespace vesk::test

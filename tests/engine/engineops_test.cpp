// The engine's operations for games: their requests and direct calls, and
// the toolbox word threaded through them.
#include <gtest/gtest.h>

#include "engine/StdGame.h"
#include "tests/engine/FakeRuntime.h"

namespace vesk::test {
namespace {

TEST(EngineOps, RequestsCarryTheirWords) {
  FakeWorld w;
  // toGSt builds the state an operation takes: game state 0, toolbox word 10 and the fake world's
  // runtime, which every operation must be able to reach, as the death test below shows.
  GSt<int> g = toGSt(0, 10, &w.os);
  int32_t r = -1;
  std::tie(r, g) = createNewGameObject(26, 1, Point2{36, 50}, g);
  EXPECT_EQ(r, 0);
  // The logged volume word is the volume minus 10000: 10000 gives 0, 9000 gives -1000 and 0 gives
  // -10000.
  for (int32_t volume : {10000, 9000, 0}) {
    std::tie(r, g) = playSoundSample(1, volume, 0, 0, 0, g);
    EXPECT_EQ(r, 0);
  }
  // Each target becomes one word of the request: a bound type its number (128), all objects -1 and
  // the object itself 0.
  for (const EventTarget& t :
       {EventTarget{BoundType{128}}, EventTarget{AllObjects{}}, EventTarget{Self{}}}) {
    std::tie(r, g) = createUserGameEvent(20, 3, 0, t, -1, 0, g);
    EXPECT_EQ(r, 0);
  }
  EXPECT_EQ(w.log, (std::vector<std::string>{
                       "request 1904 26 1 36 50 0 0 (WinInitGameObject)",
                       "request 1903 1 0 0 0 0 0 (WinPlaySoundSample)",
                       "request 1903 1 -1000 0 0 0 0 (WinPlaySoundSample)",
                       "request 1903 1 -10000 0 0 0 0 (WinPlaySoundSample)",
                       "request 1905 20 3 0 128 -1 0 (WinCreateUserEvent)",
                       "request 1905 20 3 0 -1 -1 0 (WinCreateUserEvent)",
                       "request 1905 20 3 0 0 -1 0 (WinCreateUserEvent)",
                   }));
  EXPECT_EQ(g.toolbox, 10);  // requests hand the word back unchanged
}

TEST(EngineOps, FocusIsADirectCallThatReportsItsResult) {
  FakeWorld w;
  // The scripted answer makes the runtime report ResultNotFound, which the call hands back as its
  // own result.
  w.win.script["WinSetObjectFocus"] = {ResultNotFound};
  auto [r, g] =
      createObjectFocus(ObjectFocus{1, 2, 3, 4, 5, 6}, toGSt(std::string("gs"), 10, &w.os));
  EXPECT_EQ(r, ResultNotFound);
  EXPECT_EQ(g.gamestate, "gs");
  // A direct call, unlike a request, advances the toolbox word by one: it is logged with tb=10 and
  // returns 11.
  EXPECT_EQ(g.toolbox, 11);
  EXPECT_EQ(w.log, std::vector<std::string>{"WinSetObjectFocus 1 2 3 4 5 6 tb=10"});
}

Sprite sprite(std::string name, std::optional<Point2> transparent) {
  return Sprite{GameBitmap{std::move(name), {16, 8}, 4, 2, transparent}, {{1, 5}, {2, 5}}, true};
}

TEST(EngineOps, SpritesBecomeAnimationIds) {
  FakeWorld w;
  GameObjectHandle<int> h;
  // Two sprites of one bitmap; only the first has a transparent colour, so only it gets a
  // WinSetTransparentColor call.
  h.sprites = {sprite("Bees.bmp", Point2{0, 0}), sprite("Bees.bmp", std::nullopt)};
  auto [converted, g] = convertobjsprites(h, toGSt(0, 1, &w.os));
  EXPECT_EQ(converted.spriteids, (std::vector<int32_t>{1, 2}));
  // Five runtime calls, each advancing the word by one, take it from 1 to 6. The bitmap size is
  // cells across and down times the cell size: 4 x 16 = 64 by 2 x 8 = 16, then the 16 by 8 cell.
  EXPECT_EQ(g.toolbox, 6);
  EXPECT_EQ(w.log, (std::vector<std::string>{
                       "WinInitGameBitmap 0 'Bees.bmp' 64 16 16 8 tb=1",
                       "WinSetTransparentColor 1 0 0 tb=2",
                       "WinInitSpriteAnimation 1 <1 5 2 5> 1 tb=3",
                       "WinInitGameBitmap 0 'Bees.bmp' 64 16 16 8 tb=4",
                       "WinInitSpriteAnimation 1 <1 5 2 5> 1 tb=5",
                   }));
  // A type without sprites calls nothing.
  w.log.clear();
  auto [none, g2] = convertobjsprites(GameObjectHandle<int>{}, toGSt(0, 1, &w.os));
  EXPECT_TRUE(none.spriteids.empty());
  EXPECT_TRUE(w.log.empty());
}

TEST(EngineOps, AFailedBitmapStillRegistersAndIsReported) {
  FakeWorld w;
  // Both registrations fail by script; the later calls are still made with the id the failed
  // bitmap produced, and the failure goes to standard error with the file name and result.
  w.win.script["WinInitGameBitmap"] = {ResultNotFound};
  w.win.script["WinInitSpriteAnimation"] = {ResultBadBitmapId};
  ::testing::internal::CaptureStderr();
  auto [n, g] = createAnimation(sprite("Gone.bmp", Point2{1, 1}), toGSt(0, 1, &w.os));
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(n, 3);  // minus whatever the runtime answered
  EXPECT_EQ(w.log[1], "WinSetTransparentColor -6 1 1 tb=2");
  EXPECT_EQ(w.log[2], "WinInitSpriteAnimation -6 <1 5 2 5> 1 tb=3");
  EXPECT_NE(err.find("'Gone.bmp' could not be registered (result -3)"), std::string::npos) << err;
}

TEST(EngineOpsDeathTest, AStateTheEngineDidNotHandOutCannotReachIt) {
  // A state built without the runtime pointer makes any engine operation end the process with a
  // message containing "engine operation".
  EXPECT_DEATH(createNewGameObject(1, 0, Point2{}, toGSt(0, 0)), "engine operation");
}

}  // namespace
}  // namespace vesk::test

// A case that no rule covers ends the program with its exact text on stderr,
// also when it is found on the logic thread while the window thread waits in
// the hand-off of the real two-thread game.
#include <gtest/gtest.h>

#include "engine/GameProgram.h"
#include "game/ObjectKit.h"
#include "tests/game/GameFixture.h"
#include "tests/handoff/Watchdog.h"

namespace vesk::game::test {
namespace {

// A play level whose level-start object finds a case no rule covers.
Game<GameState> failingGame() {
  TypedObject<Void> failing = newObjectType(LevelStartCode, {1, 1}, Void{});
  failing.initobject = [](int32_t, Point2, int32_t, G) -> ObjState<Void> {
    runTimeError("<case expression> [line: 286]", GameModule);
  };
  Level<GameState> level = FixtureLevel({"................", "................"});
  level.objects = {eraseGameObject(std::move(failing))};
  Game<GameState> game = VeskGame();
  game.levels = {level};
  game.nextlevelfunction = [](G g) { return std::pair{1, std::move(g)}; };
  return game;
}

TEST(RunTimeErrorDeathTest, EndsTheTwoThreadGameWithTheExactText) {
  const vesk::test::Watchdog watchdog;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      startGameWithResources(failingGame(), PlayingState(), GameAttributes(), embeddedResources()),
      ::testing::ExitedWithCode(1),
      "^Run time error, rule '<case expression> \\[line: 286\\]' in module 'Vesk' does not "
      "match\n$");
}

}  // namespace
}  // namespace vesk::game::test

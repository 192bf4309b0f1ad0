// Which level follows which: every exit code with and without lives left,
// the title, the last level, and the quit question.
#include <gtest/gtest.h>

#include "game/Random.h"
#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

// A state partway through a game, with counters and score set to non-zero values so a reset or a
// kept value shows in the result; gameover is set only when no lives are left.
GameState inLevel(int32_t level, ExitCode exitcode, int32_t lives) {
  GameState s = PlayingState(77);
  s.curlevel = level;
  s.exitcode = exitcode;
  s.lives = lives;
  s.flies = 5;
  s.monbflys = 6;
  s.score = 700;
  s.gameover = lives == 0;
  return s;
}

// One transition: a label, the state before, the level number expected from NextLevelFunction (0
// ends the game, 1 is the title), and the fields expected in the state after.
struct NextCase {
  const char* what;
  GameState before;
  int32_t level;
  // What the state must look like after.
  int32_t curlevel, lives, flies, monbflys, score;
  bool titlemode, ingame, gameover;
};

TEST(NextLevel, EveryCaseOfTheSequence) {
  GameState title = TitleState(SeededGameState(77));
  title.lives = 0;
  GameState titleAdvanced = title;
  titleAdvanced.exitcode = ExitAdvanced;
  GameState titleBeginner = title;
  titleBeginner.exitcode = ExitLevelDone;
  GameState titleQuit = title;
  titleQuit.exitcode = ExitQuit;
  // Quit answers level 0 and keeps the state; Advanced starts level 4 with three lives and zeroed
  // counters, even from a state with no lives, where gameover stays true; dying costs a life and
  // repeats the level while any life is left, otherwise goes to the title with counters reset;
  // finishing goes on to the next level, and finishing level 5 or leaving with an unknown code
  // goes to the title.
  const NextCase cases[] = {
      {"quit in a level ends the game", inLevel(3, ExitQuit, 2), 0, 3, 2, 5, 6, 700, false, true,
       false},
      {"quit on the title ends the game", titleQuit, 0, 1, 0, 0, 0, 0, true, false, false},
      {"Advanced starts level 4 with a new game", titleAdvanced, 4, 4, 3, 0, 0, 0, false, true,
       false},
      {"Advanced wins over anything else", inLevel(5, ExitAdvanced, 0), 4, 4, 3, 0, 0, 0, false,
       true, true},
      {"Beginner starts level 2 with a new game", titleBeginner, 2, 2, 3, 0, 0, 0, false, true,
       false},
      {"the title with any other code starts level 2", title, 2, 2, 3, 0, 0, 0, false, true, false},
      {"died with lives left: the same level, a life less", inLevel(3, ExitDied, 2), 3, 3, 1, 5, 6,
       700, false, true, false},
      {"died with one life left: the same level with none", inLevel(3, ExitDied, 1), 3, 3, 0, 5, 6,
       700, false, true, false},
      {"died with no life left: the title", inLevel(3, ExitDied, 0), 1, 1, 0, 0, 0, 0, true, false,
       false},
      {"finished a level: the next one, all kept", inLevel(3, ExitLevelDone, 2), 4, 4, 2, 5, 6, 700,
       false, true, false},
      {"finished the level before the last: the last one", inLevel(4, ExitLevelDone, 2), 5, 5, 2, 5,
       6, 700, false, true, false},
      {"finished the last level: the title", inLevel(5, ExitLevelDone, 2), 1, 1, 2, 0, 0, 0, true,
       false, false},
      {"a level left with a code no rule sets: the title", inLevel(3, ExitCode{7}, 2), 1, 1, 2, 0,
       0, 0, true, false, false},
      {"the first call: the title", SeededGameState(77), 1, 1, 3, 0, 0, 0, true, false, false},
  };
  for (const NextCase& c : cases) {
    SCOPED_TRACE(c.what);
    const auto [level, s] = NextLevelFunction(c.before);
    EXPECT_EQ(level, c.level);
    EXPECT_EQ(s.curlevel, c.curlevel);
    EXPECT_EQ(s.lives, c.lives);
    EXPECT_EQ(s.flies, c.flies);
    EXPECT_EQ(s.monbflys, c.monbflys);
    EXPECT_EQ(s.score, c.score);
    EXPECT_EQ(s.titlemode, c.titlemode);
    EXPECT_EQ(s.ingame, c.ingame);
    EXPECT_EQ(s.gameover, c.gameover);
    EXPECT_EQ(s.randseed, 77) << "the seed is carried through every transition";
    EXPECT_EQ(s.nlevels, 5);
    // NextLevelFunction never changes the exit code, so a stale code is still there until the next
    // level sets its own.
    EXPECT_EQ(s.exitcode, c.before.exitcode) << "the exit code is left for the next level to set";
  }
}

TEST(NextLevel, AGameHasLivesPlusOneAttemptsThenTheTitle) {
  // Starts with three lives on level 2; every death repeats level 2 with one life less until none
  // is left, so 3 lives give 4 attempts before the title.
  GameState s = inLevel(2, ExitDied, 3);
  int attempts = 1;
  for (;;) {
    const auto [level, next] = NextLevelFunction(s);
    if (level == 1) break;
    ASSERT_EQ(level, 2);
    ++attempts;
    s = next;
    // Set again each time because the state after a transition only carries the old exit code
    // along.
    s.exitcode = ExitDied;
  }
  EXPECT_EQ(attempts, 4);
}

TEST(QuitFunction, AnswersTheFlagAndClearsIt) {
  GameState s;
  // With the flag clear the state comes back unchanged; once set it is answered once and cleared,
  // so a second call answers false.
  EXPECT_EQ(QuitFunction(s), std::pair(false, s));
  s.quit = true;
  const auto [quit, after] = QuitFunction(s);
  EXPECT_TRUE(quit);
  EXPECT_FALSE(after.quit);
  EXPECT_FALSE(QuitFunction(after).first);
}

TEST(GameStart, TheInitialStateAndTheSeededOne) {
  const GameState s = InitialGameState();
  // The initial state is compared field by field in declaration order, with the default exit code
  // and the zero seed.
  EXPECT_EQ(s, (GameState{0, 5, false, false, ExitCode{}, 3, 0, 0, 0, false, false, zeroSeed}));
  EXPECT_EQ(SeededGameState(123).randseed, 123);
  EXPECT_EQ(VeskGame().levels.size(), 5u);
  ASSERT_EQ(GameAttributes().size(), 2u);
  // The game asks for a 320 x 240 screen at 16 bits per pixel, the screen attribute first and the
  // depth second.
  EXPECT_EQ(std::get<ScreenSize>(GameAttributes()[0]).size, (Size{320, 240}));
  EXPECT_EQ(std::get<ColorDepth>(GameAttributes()[1]).depth, 16);
}

}  // namespace
}  // namespace vesk::game::test

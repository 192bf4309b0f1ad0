// The whole game from the title, headless through replay's core with a fixed
// seed: the title's menu leads to the right levels and Esc ends the game.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/game/GameFixture.h"
#include "tools/replay/Replay.h"

namespace vesk::game::test {
namespace {

// The output of one headless run: each line replay::play wrote, and its return value, which these
// tests read as the game having ended.
struct Played {
  std::vector<std::string> lines;
  bool ended = false;
};

// Runs replay::play with the given seed, frame count and key changes, collects its text output in
// a string stream and splits it into lines.
Played play(std::vector<KeyChange> keys, int64_t frames, int32_t seed = 5) {
  replay::Options options;
  options.seed = seed;
  options.frames = frames;
  options.keys = std::move(keys);
  std::ostringstream out;
  Played p;
  p.ended = replay::play(options, embeddedResources(), out);
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) p.lines.push_back(line);
  return p;
}

// The lines of one kind ("level-start", ...), without their frame numbers.
std::vector<std::string> kind(const Played& p, const std::string& what) {
  std::vector<std::string> out;
  for (const std::string& line : p.lines) {
    // Each line is a frame number, a blank, then the kind, so comparing from blank + 1 matches the
    // kind as a prefix; a line with no blank gives npos, and npos + 1 wraps to 0.
    const size_t blank = line.find(' ');
    if (line.compare(blank + 1, what.size(), what) == 0) out.push_back(line.substr(blank + 1));
  }
  return out;
}

KeyChange key(int64_t frame, bool down, int32_t vk) { return KeyChange{frame, down, vk}; }

TEST(Title, TheGameOpensOnTheTitleWhateverTheSeed) {
  // The first line must be the title's level-start whatever the seed, with that seed at its end;
  // after 30 frames without keys the run reports "stopped" and play returns false.
  for (int32_t seed : {0, 1, 142, 65535}) {
    const Played p = play({}, 30, seed);
    ASSERT_FALSE(p.lines.empty());
    EXPECT_EQ(p.lines.front(),
              "0 level-start curlevel=1 nlevels=5 titlemode=true ingame=false exitcode=0 lives=3 "
              "flies=0 monbflys=0 score=0 quit=false gameover=false randseed=" +
                  std::to_string(seed));
    EXPECT_EQ(p.lines.back(), "30 stopped");
    EXPECT_FALSE(p.ended);
  }
}

TEST(Title, BeginnerLeadsToLevel0AndAdvancedToLevel1) {
  // Enter down on frame 40 and up on 41 picks the first entry: the title level ends on frame 41
  // and the next start has curlevel=2.
  const Played beginner = play({key(40, true, VkEnter), key(41, false, VkEnter)}, 60);
  ASSERT_GE(kind(beginner, "level-start").size(), 2u);
  // The 23 characters are exactly "41 level-end curlevel=1", so the second output line must be the
  // title's end on frame 41.
  EXPECT_EQ(beginner.lines[1].substr(0, 23), "41 level-end curlevel=1");
  EXPECT_NE(beginner.lines[1].find("exitcode=1"), std::string::npos);
  const std::string level0 = kind(beginner, "level-start")[1];
  // rfind with position 0 only finds a match at the start, so a result of 0 means level0 begins
  // with that text.
  EXPECT_EQ(level0.rfind("level-start curlevel=2 nlevels=5 titlemode=false ingame=true ", 0), 0u)
      << level0;

  // Down on frame 40 moves to the second entry and Space on frame 50 picks it; the test expects
  // curlevel=4 with lives still 3.
  const Played advanced = play({key(40, true, VkDown), key(41, false, VkDown),
                                key(50, true, VkSpace), key(51, false, VkSpace)},
                               70);
  ASSERT_GE(kind(advanced, "level-start").size(), 2u);
  const std::string start = kind(advanced, "level-start")[1];
  EXPECT_NE(start.find("curlevel=4 "), std::string::npos) << start;
  EXPECT_NE(start.find("lives=3 "), std::string::npos) << start;
}

TEST(Title, ExitAndEscEndTheGame) {
  // Two Down presses reach the third entry, and Enter on frame 14 ends the game on frame 15, long
  // before the 500 frames run out.
  const Played exit = play({key(10, true, VkDown), key(11, false, VkDown), key(12, true, VkDown),
                            key(13, false, VkDown), key(14, true, VkEnter)},
                           500);
  EXPECT_TRUE(exit.ended);
  EXPECT_EQ(kind(exit, "level-start").size(), 1u);
  EXPECT_NE(kind(exit, "level-end")[0].find("exitcode=3"), std::string::npos);
  EXPECT_EQ(exit.lines.back(), "15 game-end");

  // Escape only goes down and is never released; the game still ends on the next frame, 21.
  const Played esc = play({key(20, true, VkEscape)}, 500);
  EXPECT_TRUE(esc.ended);
  EXPECT_EQ(esc.lines.back(), "21 game-end");
}

TEST(Title, AHeldArrowMovesTheCursorOnce) {
  // Down held for 30 frames, then Enter: "Advanced", not "Exit".
  const Played p = play({key(10, true, VkDown), key(40, true, VkEnter)}, 80);
  ASSERT_GE(kind(p, "level-start").size(), 2u);
  EXPECT_NE(kind(p, "level-start")[1].find("curlevel=4 "), std::string::npos);
}

TEST(Title, TheSameSeedAndKeysGiveTheSameLines) {
  const std::vector<KeyChange> keys{key(40, true, VkEnter), key(41, false, VkEnter),
                                    key(300, true, VkRight)};
  // Two runs with the same seed and keys, including the Right press on frame 300, must write
  // identical lines.
  EXPECT_EQ(play(keys, 900, 9).lines, play(keys, 900, 9).lines);
}

}  // namespace
}  // namespace vesk::game::test

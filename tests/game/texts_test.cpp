// The words over every frame: the title's, the status line's and "GAME OVER".
#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

// Title is used for the two title lines and "GAME OVER"; Status is used for "By", the menu entries
// and every status-line item.
const Style Title{"Roman", 31, true, true};
const Style Status{"Arial", 14, true, false};
const Shadow Black{{1, 1}, Colour{0, 0, 0}};
constexpr Colour Yellow{255, 255, 0};
constexpr Alignment None{};
// Across sets the first flag of each of the two pairs and None sets no flag; "GAME OVER" below
// sets both flags of both pairs.
constexpr Alignment Across{{true, false}, {true, false}};

// Keeps only each item's format string, so one comparison checks the whole drawing order without
// positions, styles or colours.
std::vector<std::string> formats(const std::vector<GameText>& items) {
  std::vector<std::string> out;
  for (const GameText& t : items) out.push_back(t.format);
  return out;
}

TEST(Texts, TheTitleScreenInDrawingOrder) {
  GameState s;
  s.titlemode = true;
  s.ingame = true;  // the title's words win
  const auto [items, after] = TextItems(s);
  // TextItems returns the items together with a state, and the test requires that state to come
  // back equal to the one passed in.
  EXPECT_EQ(after, s);
  EXPECT_EQ(formats(items),
            (std::vector<std::string>{"VESKAROO!", "VESKAROO!", "By", CreditsText().format,
                                      "Beginner", "Advanced", "Exit"}));
  // The title is drawn twice: first a darker copy at (0, 25) with the Black shadow, then a lighter
  // copy with no shadow at (-1, 24), one pixel left and up.
  EXPECT_EQ(
      items[0],
      (GameText{"VESKAROO!", std::nullopt, {0, 25}, Title, Colour{180, 128, 32}, Black, Across}));
  EXPECT_EQ(items[1], (GameText{"VESKAROO!",
                                std::nullopt,
                                {-1, 24},
                                Title,
                                Colour{255, 240, 180},
                                std::nullopt,
                                Across}));
  EXPECT_EQ(items[2], (GameText{"By", std::nullopt, {0, 60}, Status, Yellow, Black, Across}));
  EXPECT_EQ(items[3].position, (Point2{0, 72}));
  EXPECT_EQ(items[3].alignment, Across);
  // The credits' text comes from CreditsText() itself, so the test asks only that it is non-empty
  // and holds no '%'.
  EXPECT_FALSE(items[3].format.empty());
  EXPECT_EQ(items[3].format.find('%'), std::string::npos);
  // The three menu entries form a column at x 150, 12 apart: k = 0, 1, 2 give y 112, 124 and 136.
  for (int32_t k = 0; k < 3; ++k) {
    const GameText& item = items[static_cast<size_t>(4 + k)];
    EXPECT_EQ(item.position, (Point2{150, 112 + 12 * k}));
    EXPECT_EQ(item.style, Status);
    EXPECT_EQ(item.alignment, None);
    EXPECT_EQ(item.shadow, Black);
  }
}

TEST(Texts, TheStatusLineAndGameOverLast) {
  GameState s;
  s.ingame = true;
  s.lives = 2;
  s.monbflys = 14;
  s.flies = 7;
  s.score = 150;
  auto [items, after] = TextItems(s);
  EXPECT_EQ(after, s);
  ASSERT_EQ(items.size(), 4u);
  // The second field is the value the format prints: lives 2 under "%2d" prints " 2", and score
  // 150 under "%07d" prints 0000150.
  EXPECT_EQ(items[0], (GameText{"   Lives   %2d", 2, {10, 5}, Status, Yellow, Black, None}));
  EXPECT_EQ(
      items[1],
      (GameText{
          "%d", 14, {113, 5}, Status, Yellow, Black, Alignment{{false, false}, {true, false}}}));
  EXPECT_EQ(
      items[2],
      (GameText{
          "%d", 7, {161, 5}, Status, Yellow, Black, Alignment{{false, false}, {true, false}}}));
  EXPECT_EQ(items[3], (GameText{"Score  %07d", 150, {-10, 5}, Status, Yellow, Black, None}));

  // With gameover also set, the same four status items come first and "GAME OVER" is added as a
  // fifth, at (0, 0).
  s.gameover = true;
  items = TextItems(s).first;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[4], (GameText{"GAME OVER",
                                std::nullopt,
                                {0, 0},
                                Title,
                                Yellow,
                                Black,
                                Alignment{{true, true}, {true, true}}}));
}

// A default-constructed GameState yields no items at all.
TEST(Texts, NoWordsBeforeTheFirstLevel) { EXPECT_TRUE(TextItems(GameState{}).first.empty()); }

}  // namespace
}  // namespace vesk::game::test

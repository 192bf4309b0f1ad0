// Text items: the 18 words of each `WinDrawGameText` call.
#include <gtest/gtest.h>

#include "engine/OSPlayLevel.h"
#include "engine/StdGame.h"
#include "tests/engine/FakeRuntime.h"

namespace vesk::test {
namespace {

struct Texts {
  std::vector<GameText> items;
  int asked = 0;
};

// Runs one text-items event through handleGameEvents with the toolbox word at 7 and returns the
// runtime log; tbOut and asked, when given, receive the final word and how often the item function
// ran.
std::vector<std::string> draw(std::vector<GameText> items, int32_t* tbOut = nullptr,
                              int* asked = nullptr) {
  FakeWorld w;
  OSGameData<Texts> data;
  data.gamestate.items = std::move(items);
  data.gamehandle.textitems = [](GSt<Texts> g) {
    ++g.gamestate.asked;
    return std::pair{g.gamestate.items, g};
  };
  int32_t tb = 7;
  EXPECT_EQ(handleGameEvents({EvTextItems}, data, tb, w.os), kReplyNone);
  if (tbOut) *tbOut = tb;
  if (asked) *asked = data.gamestate.asked;
  return w.log;
}

TEST(TextItems, OneItemWordForWord) {
  GameText t{"Score %d",
             1234,
             {10, 20},
             {"Arial", 12, true, false},
             {300, -5, 128},
             Shadow{{1, 2}, {4, 5, 6}},
             Alignment{{true, false}, {false, true}}};
  int32_t tb = 0;
  // The colour 300, -5, 128 is logged as 255 0 128; the shadow gives flag 1, offset 1 2 and colour
  // 4 5 6, and the alignment gives 6.
  EXPECT_EQ(draw({t}, &tb),
            std::vector<std::string>{"WinDrawGameText 10 20 'Score %d' 1234 255 0 128 'Arial' 12 1 "
                                     "0 1 1 2 4 5 6 6 tb=7"});
  // One drawn item, one runtime call: the word goes from 7 to 8.
  EXPECT_EQ(tb, 8);
}

TEST(TextItems, ValueShadowAndAlignmentCases) {
  GameText plain{"Lives",
                 std::nullopt,
                 {0, 0},
                 {"Roman", 8, false, true},
                 {1, 2, 3},
                 std::nullopt,
                 Alignment{{true, true}, {true, true}}};
  GameText zero = plain;
  zero.textvalue = 0;
  zero.alignment = Alignment{};
  // A missing value is sent as the smallest int32 and 0 as 0; no shadow sends six zeros; full
  // alignment sends 15 and the default alignment 0.
  EXPECT_EQ(draw({plain, zero}),
            (std::vector<std::string>{
                "WinDrawGameText 0 0 'Lives' -2147483648 1 2 3 'Roman' 8 0 1 0 0 0 0 0 0 15 tb=7",
                "WinDrawGameText 0 0 'Lives' 0 1 2 3 'Roman' 8 0 1 0 0 0 0 0 0 0 tb=8"}));
}

TEST(TextItems, NoItemsNoCallsButTheStateMoves) {
  int asked = 0;
  int32_t tb = 0;
  // With no items the function is still asked once, but nothing is drawn and the word stays at 7.
  EXPECT_TRUE(draw({}, &tb, &asked).empty());
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(tb, 7);
}

}  // namespace
}  // namespace vesk::test

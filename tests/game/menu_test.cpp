// The title menu: its cursor, its keys and what each choice leaves in the game state.
#include "game/Menu.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

TEST(Menu, StartsOnBeginnerWithTheExitCodeQuit) {
  Unit u;
  AnyState st = u.init(MenuObject(), 0, {-1, -1});
  EXPECT_EQ(own<MenuState>(st), (MenuState{1, 3}));
  EXPECT_EQ(st.gamestate.gamestate.exitcode, ExitQuit);
  EXPECT_EQ(st.objrec.pos, (Point2{126, 110}));
  EXPECT_EQ(st.objrec.offset, (Point2{0, 0}));
  EXPECT_TRUE(st.objrec.options.getkeys);
  EXPECT_TRUE(st.objrec.options.screenfixed);
  EXPECT_FALSE(st.objrec.options.keyrepeat);
  EXPECT_EQ(st.objrec.collidebounds, 0);
  EXPECT_EQ(st.objrec.ownbounds, 0);
  EXPECT_EQ(MenuObject().sprites.size(), 1u);
  EXPECT_TRUE(u.requests().empty()) << "the menu plays no sound and sends nothing";
}

struct MenuCase {
  std::vector<int32_t> keys;
  int32_t selected;
  int32_t exitcode;
  bool quit;
};

TEST(Menu, KeySequences) {
  const MenuCase cases[] = {
      {{KeyEnter}, 1, ExitLevelDone, true},
      {{KeySpace}, 1, ExitLevelDone, true},
      {{KeyDown, KeyEnter}, 2, ExitAdvanced, true},
      {{KeyDown, KeySpace}, 2, ExitAdvanced, true},
      {{KeyDown, KeyDown, KeyEnter}, 3, ExitQuit, true},
      {{KeyDown, KeyDown, KeyDown, KeyUp, KeyEnter}, 2, ExitAdvanced, true},
      {{KeyUp, KeyEnter}, 1, ExitLevelDone, true},
      {{KeyDown, KeyDown, KeyDown}, 3, ExitQuit, false},
      {{KeyLeft, KeyRight, KeyEscape, 65}, 1, ExitQuit, false},
  };
  for (const MenuCase& c : cases) {
    Unit u;
    AnyState st = u.init(MenuObject());
    for (int32_t key : c.keys) st = MenuObject().keydown(key, std::move(st));
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    EXPECT_EQ(own<MenuState>(st).selected, c.selected);
    EXPECT_EQ(st.objrec.offset, (Point2{0, 12 * (c.selected - 1)}))
        << "the cursor stands beside its item";
    EXPECT_EQ(st.gamestate.gamestate.exitcode, c.exitcode);
    EXPECT_EQ(st.gamestate.gamestate.quit, c.quit);
  }
}

}  // namespace
}  // namespace vesk::game::test

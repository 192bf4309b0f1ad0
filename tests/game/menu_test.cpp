// The title menu: its cursor, its keys and what each choice leaves in the game state.
#include "game/Menu.h"

#include <gtest/gtest.h>

#include "tests/game/GameFixture.h"

namespace vesk::game::test {
namespace {

// Until a choice is confirmed the game state carries ExitQuit, and the menu stays fixed on the
// screen and takes keys without repeat; nothing in the record collides.
TEST(Menu, StartsOnBeginnerWithTheExitCodeQuit) {
  Unit u;
  AnyState st = u.init(MenuObject(), 0, {-1, -1});
  EXPECT_EQ(own<MenuState>(st), (MenuState{MenuItem::Beginner, 3}));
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

// One row: the keys pressed in order, the item the cursor ends on, and the exit code and quit flag
// they leave in the game state.
struct MenuCase {
  std::vector<int32_t> keys;
  MenuItem selected;
  ExitCode exitcode;
  bool quit;
};

// Up on Beginner and Down on Exit change nothing, so the cursor stops at both ends; Enter and
// Space confirm alike, and any confirm sets quit, the exit code telling which item it was; other
// keys change nothing.
TEST(Menu, KeySequences) {
  const MenuCase cases[] = {
      {{KeyEnter}, MenuItem::Beginner, ExitLevelDone, true},
      {{KeySpace}, MenuItem::Beginner, ExitLevelDone, true},
      {{KeyDown, KeyEnter}, MenuItem::Advanced, ExitAdvanced, true},
      {{KeyDown, KeySpace}, MenuItem::Advanced, ExitAdvanced, true},
      {{KeyDown, KeyDown, KeyEnter}, MenuItem::Exit, ExitQuit, true},
      {{KeyDown, KeyDown, KeyDown, KeyUp, KeyEnter}, MenuItem::Advanced, ExitAdvanced, true},
      {{KeyUp, KeyEnter}, MenuItem::Beginner, ExitLevelDone, true},
      {{KeyDown, KeyDown, KeyDown}, MenuItem::Exit, ExitQuit, false},
      {{KeyLeft, KeyRight, KeyEscape, 65}, MenuItem::Beginner, ExitQuit, false},
  };
  for (const MenuCase& c : cases) {
    Unit u;
    AnyState st = u.init(MenuObject());
    // Each keydown takes the state by move and hands back the next, so every key sees the result
    // of the one before.
    for (int32_t key : c.keys) st = MenuObject().keydown(key, std::move(st));
    SCOPED_TRACE(::testing::PrintToString(c.keys));
    EXPECT_EQ(own<MenuState>(st).selected, c.selected);
    // For an item numbered n the cursor is offset 12 * (n - 1) pixels down, so the first item
    // gives (0, 0).
    EXPECT_EQ(st.objrec.offset, (Point2{0, 12 * (itemNumber(c.selected) - 1)}))
        << "the cursor stands beside its item";
    EXPECT_EQ(st.gamestate.gamestate.exitcode, c.exitcode);
    EXPECT_EQ(st.gamestate.gamestate.quit, c.quit);
  }
}

}  // namespace
}  // namespace vesk::game::test

#include "game/Menu.h"

#include "content/ItemSprites.h"
#include "game/Accessors.h"
#include "game/ObjectKit.h"

namespace vesk::game {
namespace {
namespace menu {

constexpr Size MenuBox{20, 16};
constexpr Point2 CursorAtFirstItem{126, 110};
constexpr int32_t ItemSpacing = 12;

using Menu = ObjState<MenuState>;

// The level starts with the exit code "quit", so Esc or "Exit" ends the game.
Menu newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  g = setgstexitcode(ExitQuit, std::move(g));
  Menu st = newObjectState(MenuBox, MenuState{}, subcode, pos, time, std::move(g));
  st.objrec.pos = CursorAtFirstItem;
  st.objrec.options.getkeys = true;
  st.objrec.options.screenfixed = true;
  return st;
}

// Item n highlighted: the cursor stands beside it.
void highlight(int32_t n, Menu& st) {
  st.objstate.selected = itemAt(n);
  st.objrec.offset = {0, ItemSpacing * (n - 1)};
}

Menu newkeydown(int32_t key, Menu st) {
  const int32_t s = itemNumber(st.objstate.selected);
  if (key == KeyDown) {
    if (s < st.objstate.nitems) highlight(s + 1, st);
  } else if (key == KeyUp) {
    if (s > 1) highlight(s - 1, st);
  } else if (key == KeySpace || key == KeyEnter) {
    // "Exit" leaves the exit code "quit" that the menu started with.
    if (st.objstate.selected == MenuItem::Beginner)
      st.gamestate = setgstexitcode(ExitLevelDone, std::move(st.gamestate));
    if (st.objstate.selected == MenuItem::Advanced)
      st.gamestate = setgstexitcode(ExitAdvanced, std::move(st.gamestate));
    st.gamestate = setQuit(std::move(st.gamestate));
  }
  return st;
}

}  // namespace menu
}  // namespace

const VeskObject& MenuObject() {
  static const VeskObject o = [] {
    TypedObject<MenuState> menu = newObjectType(LevelStartCode, menu::MenuBox, MenuState{});
    menu.sprites = {ItemSprite8()};
    menu.initobject = menu::newinit;
    menu.keydown = menu::newkeydown;
    return eraseGameObject(std::move(menu));
  }();
  return o;
}

}  // namespace vesk::game

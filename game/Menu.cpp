#include "game/Menu.h"

#include "content/ItemSprites.h"
#include "game/Accessors.h"
#include "game/ObjectKit.h"

namespace vesk::game {
namespace {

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

Menu newkeydown(int32_t key, Menu st) {
  const int32_t s = st.objstate.selected;
  if (key == KeyDown) {
    if (s < st.objstate.nitems) {
      st.objstate.selected = s + 1;
      st.objrec.offset = {0, ItemSpacing * s};
    }
  } else if (key == KeyUp) {
    if (s > 1) {
      st.objstate.selected = s - 1;
      st.objrec.offset = {0, ItemSpacing * (s - 2)};
    }
  } else if (key == KeySpace || key == KeyEnter) {
    if (s == 1) st.gamestate = setgstexitcode(ExitLevelDone, std::move(st.gamestate));
    if (s == 2) st.gamestate = setgstexitcode(ExitAdvanced, std::move(st.gamestate));
    st.gamestate = setQuit(std::move(st.gamestate));
  }
  return st;
}

}  // namespace

const VeskObject& MenuObject() {
  static const VeskObject o = [] {
    TypedObject<MenuState> menu = newObjectType(LevelStartCode, MenuBox, MenuState{});
    menu.sprites = {ItemSprite8()};
    menu.initobject = newinit;
    menu.keydown = newkeydown;
    return eraseGameObject(std::move(menu));
  }();
  return o;
}

}  // namespace vesk::game

// The short flash where the main character stomps an enemy: it plays its
// animation once, in front of the level's layers, and goes.
#include "content/VeskGfx.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {
namespace flash {

constexpr Size FlashBox{24, 20};
constexpr AtLayer FlashLayer{4};

ObjState<Void> newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  ObjState<Void> st = newObjectState(FlashBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.layer = FlashLayer;
  return st;
}

}  // namespace flash
}  // namespace

const VeskObject& FlashObject() {
  static const VeskObject o = [] {
    TypedObject<Void> flash = newObjectType(FlashCode, flash::FlashBox, Void{});
    flash.sprites = {FlashAnimation1()};
    flash.initobject = flash::newinit;
    flash.animation = killobject<Void>;
    return eraseGameObject(std::move(flash));
  }();
  return o;
}

}  // namespace vesk::game

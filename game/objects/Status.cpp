// The pictures of the status line: three hearts that follow the main
// character's health, and the fixed icons beside the status texts. They sit
// at fixed points of the screen whatever the view.
#include "content/VeskGfx.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {
namespace status {

using Status = ObjState<Void>;

constexpr Size StatusBox{12, 12};
constexpr AtLayer StatusLayer{10};
// Subcodes 1 to 3 are the hearts; from 10 on the icons, which show sprite
// subcode - 7 (`StatusSprite3` to `StatusSprite6`).
constexpr int32_t FirstIcon = 10;
constexpr int32_t IconSpriteBelowSubcode = 7;
constexpr int32_t HeartLost = 1;  // `StatusSprite1`
constexpr int32_t HeartHeld = 2;  // `StatusSprite2`

Status newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Status st = newObjectState(StatusBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.currentsprite = subcode >= FirstIcon ? subcode - IconSpriteBelowSubcode : HeartHeld;
  st.objrec.options.screenfixed = true;
  st.objrec.ownbounds = StatusBound;
  st.objrec.layer = StatusLayer;
  return st;
}

// Heart k is held while the health (p1) is at least k.
Status newuserevent(int32_t event, int32_t p1, int32_t, Status st) {
  const int32_t heart = st.objrec.subcode;
  if (event == HealthEvent && heart < FirstIcon)
    st.objrec.currentsprite = p1 < heart ? HeartLost : HeartHeld;
  return st;
}

}  // namespace status
}  // namespace

const VeskObject& StatusObject() {
  static const VeskObject o = [] {
    TypedObject<Void> status = newObjectType(StatusCode, status::StatusBox, Void{});
    status.sprites = {StatusSprite1(), StatusSprite2(), StatusSprite3(),
                      StatusSprite4(), StatusSprite5(), StatusSprite6()};
    status.initobject = status::newinit;
    status.userevent = status::newuserevent;
    return eraseGameObject(std::move(status));
  }();
  return o;
}

}  // namespace vesk::game

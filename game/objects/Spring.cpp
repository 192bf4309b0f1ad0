// The springboard. The main character bounces off it by its own rules; the
// springboard only wobbles: a touch from above or below displaces its picture
// by 4 pixels, and each play of the wobble animation brings the picture one
// pixel nearer to rest on the other side, until it shows the still picture
// again. A springboard with subcode s of 1 or more travels left at s pixels
// per frame and back and forth between the walls it meets.
#include <algorithm>
#include <limits>

#include "content/VeskGfx.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {
namespace spring {

using Spring = ObjState<Void>;

constexpr Size SpringBox{20, 16};
constexpr AtLayer SpringLayer{2};
constexpr int32_t StillSprite = 1;   // `ItemSprite7`
constexpr int32_t WobbleSprite = 2;  // `ItemAnimation7`, played once per step
// Pixels, down after a touch from below, up after one from above.
constexpr int32_t WobbleStart = 4;

// Forget distance {15 x s + 5, 5}: a moving one may travel that far from the view.
Point2 springForget(int32_t s) {
  const int64_t x = 15 * static_cast<int64_t>(s) + 5;
  const int64_t limit = std::numeric_limits<int32_t>::max();
  return {static_cast<int32_t>(std::clamp(x, -limit - 1, limit)), 5};
}

Spring newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Spring st = newObjectState(SpringBox, Void{}, subcode, pos, time, std::move(g));
  GameObjectRec& r = st.objrec;
  r.forgetdistance = springForget(subcode);
  r.layer = SpringLayer;
  r.speed = {0.0 - subcode, 0.0};
  r.bounce = {Factor{1.0}, Value{0.0}};
  r.ownbounds = LogBound | MapBoundsBit;
  r.bouncebounds = MapBoundsBit;
  r.collidebounds = MainCharBound;
  return st;
}

// A touch of the main character from below (tested first) or from above
// starts the wobble; one from the side only changes nothing.
Spring newcollide(DirectionSet d, int32_t othercode, GameObjectRec, Spring st) {
  if (othercode != MainCharCode) return st;
  if (d.top) {
    st.objrec.offset.y = WobbleStart;
  } else if (d.bottom) {
    st.objrec.offset.y = -WobbleStart;
  } else {
    return st;
  }
  st.objrec.currentsprite = WobbleSprite;
  return st;
}

// The end of one wobble step: at rest the still picture comes back,
// otherwise the displacement shrinks by a pixel and turns over, and the
// wobble animation plays again.
Spring newanimation(Spring st) {
  int32_t& y = st.objrec.offset.y;
  if (y == 0) {
    st.objrec.currentsprite = StillSprite;
  } else {
    y = y > 0 ? -(y - 1) : -(y + 1);
  }
  return st;
}

}  // namespace spring
}  // namespace

const VeskObject& SpringObject() {
  static const VeskObject o = [] {
    TypedObject<Void> spring = newObjectType(SpringCode, spring::SpringBox, Void{});
    spring.sprites = {ItemSprite7(), ItemAnimation7()};
    spring.initobject = spring::newinit;
    spring.collide = spring::newcollide;
    spring.animation = spring::newanimation;
    return eraseGameObject(std::move(spring));
  }();
  return o;
}

}  // namespace vesk::game

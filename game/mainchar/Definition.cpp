// The main character's object type, and its creation: where it stands, how
// the runtime moves it (gravity, braking, speed limits, bounces) and the
// view that follows it.
#include "content/CharacterSprites.h"
#include "game/ObjectKit.h"
#include "game/mainchar/MainCharRules.h"

namespace vesk::game {
namespace mainchar {
namespace {

// The cell a map places the character in is 20 x 16 pixels: the box stands
// on the cell's bottom edge, 10 pixels right of its left edge.
constexpr int32_t CellWidth = 20;
constexpr int32_t CellHeight = 16;

// What it collides with: water, enemies, the level's end, items, logs and
// springboards, hazards.
constexpr int32_t MainCharCollides =
    WaterBound | EnemyBound | EndingBound | ItemBound | LogBound | HazardBound;

constexpr ObjectFocus MainCharFocus{132, 50, 132, 52, 2, 3};

}  // namespace

MainChar newinit(RealXY normalmax, Point2 normaloff, Size size, const MainCharState& initial,
                 int32_t subcode, Point2 pos, int32_t time, G g) {
  const Point2 start{satAdd(pos.x, CellWidth / 2), satAdd(pos.y, int64_t{CellHeight} - size.h)};
  MainChar st = newObjectState(size, initial, subcode, start, time, std::move(g));
  GameObjectRec& r = st.objrec;
  r.offset = normaloff;
  r.ownbounds = MainCharBound;
  r.bouncebounds = MapBoundsBit;
  r.collidebounds = MainCharCollides;
  r.forgetdistance = {10000, 10000};
  r.layer = AtLayer{3};
  r.acceleration = {0.0, 1.0 / 8.0};
  r.bounce = {Value{0.0}, Factor{1.0 / 16.0}};
  r.maxspeed = normalmax;
  r.slowdown = {Factor{1.0 / 16.0}, Value{0.0}};
  r.options.getkeys = true;
  r.options.keyrepeat = false;
  r.options.mirrorleft = true;
  st.gamestate = followWithView(MainCharFocus, std::move(st.gamestate));
  return st;
}

}  // namespace mainchar

const VeskObject& MainCharObject() {
  using namespace mainchar;
  static const VeskObject o = [] {
    const MainCharState initial{};
    TypedObject<MainCharState> t = newObjectType(MainCharCode, MainCharBox, initial);
    t.sprites = {VeskAnimation1(), VeskAnimation2(), VeskAnimation3(),
                 VeskAnimation4(), VeskAnimation5(), VeskSprite6()};
    t.initobject = [initial](int32_t subcode, Point2 pos, int32_t time, G g) {
      return newinit(normalmaxspeed, normaloffset, MainCharBox, initial, subcode, pos, time,
                     std::move(g));
    };
    t.animation = newanimation;
    t.collide = [](DirectionSet d, int32_t othercode, GameObjectRec other, MainChar st) {
      return newcollide(runacceleration, watermaxspeed, normaloffset, d, othercode, other,
                        std::move(st));
    };
    t.keydown = [](int32_t key, MainChar st) {
      return newkeydown(runacceleration, normalmaxspeed, normaloffset, key, std::move(st));
    };
    t.keyup = [](int32_t key, MainChar st) {
      return newkeyup(runacceleration, key, std::move(st));
    };
    t.userevent = newuserevent;
    return eraseGameObject(std::move(t));
  }();
  return o;
}

}  // namespace vesk::game

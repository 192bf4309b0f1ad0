// The walking enemy and the invisible hazard, and what a stomp does to an
// enemy's record. The enemy walks left at half a pixel per frame and turns at
// walls, map codes, the level's edge and other enemies; landed on by the main
// character it turns upside down, hops up and falls out of the level, never
// to come back. The hazard is only a box that kills the main character and
// that what bounces off the map's sides bounces off too.
#include "content/VeskGfx.h"
#include "game/objects/ObjectRules.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Enemy = ObjState<Void>;

constexpr Size EnemyBox{20, 18};
constexpr Size HazardBox{20, 16};
constexpr Point2 EnemyOffset{-2, -2};
constexpr Point2 EnemyForget{6, 4};
constexpr double WalkSpeed = -0.5;

// A knocked-out enemy: it goes once it is just outside the view, hops up
// and falls under this gravity.
constexpr Point2 KnockedOutForget{1, 1};
constexpr double KnockedOutGravity = 1.0 / 16.0;
constexpr double KnockedOutHop = -3.0;

namespace enemy {

Enemy newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Enemy st = newObjectState(EnemyBox, Void{}, subcode, pos, time, std::move(g));
  GameObjectRec& r = st.objrec;
  r.offset = EnemyOffset;
  r.forgetdistance = EnemyForget;
  stompableEnemy(r);
  r.speed = {WalkSpeed, 0.0};
  r.bounce = {Factor{1.0}, Value{0.0}};
  r.currentsprite = spriteOfSubcode(subcode);
  r.bouncebounds = EnemyBound | MapBoundsBit | MapCodesBit;
  return st;
}

// The main character came down on the enemy.
Enemy newcollide(DirectionSet d, int32_t othercode, GameObjectRec, Enemy st) {
  if (othercode == MainCharCode && d.bottom) st.objrec = knockedOut(std::move(st.objrec));
  return st;
}

}  // namespace enemy

namespace hazard {

ObjState<Void> newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  ObjState<Void> st = newObjectState(HazardBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.ownbounds = HazardBound | MapBoundsBit;
  return st;
}

}  // namespace hazard

}  // namespace

// Upside down, in front of everything, half its sideways speed the other
// way and a hop up, then a fall through everything; its code does not go
// back into the map, so it does not come back.
GameObjectRec knockedOut(GameObjectRec r) {
  r.displayoptions.mirrory = true;
  r.forgetdistance = KnockedOutForget;
  r.layer = InFront{};
  r.acceleration = {0.0, KnockedOutGravity};
  r.speed = {-(r.speed.rx / 2.0), KnockedOutHop};
  r.options.keepmapcode = true;
  r.ownbounds = 0;
  r.bouncebounds = 0;
  r.collidebounds = 0;
  return r;
}

const VeskObject& EnemyObject() {
  static const VeskObject o = [] {
    TypedObject<Void> enemy = newObjectType(EnemyCode, EnemyBox, Void{});
    enemy.sprites = {EnemySprite1(), EnemySprite2()};
    enemy.initobject = enemy::newinit;
    enemy.collide = enemy::newcollide;
    return eraseGameObject(std::move(enemy));
  }();
  return o;
}

const VeskObject& HazardObject() {
  static const VeskObject o = [] {
    TypedObject<Void> hazard = newObjectType(HazardCode, HazardBox, Void{});
    hazard.initobject = hazard::newinit;
    return eraseGameObject(std::move(hazard));
  }();
  return o;
}

}  // namespace vesk::game

// Two more enemies, knocked out like the walking one when the main character
// lands on them. The bee flies about at random: every few frames its speed is
// nudged by small random amounts and now and then its direction turns. The
// hopper hops along under gravity, each landing sending it up again, and
// splashes when it comes down onto water.
#include "content/VeskGfx.h"
#include "game/Accessors.h"
#include "game/objects/ObjectRules.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Flyer = ObjState<Void>;

constexpr Size BeeBox{20, 16};
constexpr Size HopperBox{20, 20};

constexpr Point2 BeeOffset{0, -3};
constexpr Point2 BeeForget{6, 4};
constexpr double BeeStartSpeed = -0.5;
// One move event: a turn with chance 1 in `TurnChance`, the nudges either way,
// a slight pull down, and up to `MoveGapBelow` - 1 frames to the next one.
constexpr int32_t TurnChance = 30;
constexpr int32_t TurnDraw = 1;
constexpr double NudgeSideways = 0.05;
constexpr double NudgeUpDown = 0.085;
constexpr double SinkPerMove = 0.005;
constexpr int32_t MoveGapBelow = 25;

constexpr Point2 HopperForget{8, 4};
constexpr double HopperGravity = 1.0 / 16.0;
constexpr double HopperStartSpeed = -1.0;
constexpr double HopUp = 2.0;
// Rising faster than this shows the rising picture.
constexpr double RisingFast = -0.5;
constexpr int32_t HopperSinking = 1;  // `HopperAnimation1`
constexpr int32_t HopperRising = 2;   // `HopperAnimation2`
// The hopper's splash is made this far below its top.
constexpr int32_t HopperSplashDepth = 16;

namespace bee {

Flyer newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Flyer st = newObjectState(BeeBox, Void{}, subcode, pos, time, std::move(g));
  GameObjectRec& r = st.objrec;
  r.offset = BeeOffset;
  r.forgetdistance = BeeForget;
  stompableEnemy(r);
  r.speed = {BeeStartSpeed, 0.0};
  r.bounce = {Factor{1.0}, Factor{1.0}};
  r.skipmove = 0;
  r.currentsprite = spriteOfSubcode(subcode);
  r.bouncebounds = EnemyBound | MapBoundsBit | MapCodesBit;
  return st;
}

// The bee's flight: six draws of the game's random numbers per move event,
// in this order: the turn, the sideways nudge, the up-down nudge, the gap.
Flyer newmove(Flyer st) {
  const RealXY v = st.objrec.speed;
  auto [turn, g1] = randomBelow(TurnChance, std::move(st.gamestate));
  const double h = turn == TurnDraw ? -v.rx : v.rx;
  auto [d1, g2] = randomRealRange(NudgeSideways, std::move(g1));
  auto [d2, g3] = randomRealRange(NudgeUpDown, std::move(g2));
  auto [gap, g4] = randomBelow(MoveGapBelow, std::move(g3));
  st.objrec.speed = {h + d1, v.ry + d2 + SinkPerMove};
  st.objrec.skipmove = gap;
  st.gamestate = std::move(g4);
  return st;
}

// Landed on by the main character: knocked out, with the bee's buzz.
Flyer newcollide(DirectionSet d, int32_t othercode, GameObjectRec, Flyer st) {
  if (othercode != MainCharCode || !d.bottom) return st;
  st.objrec = knockedOut(std::move(st.objrec));
  st.gamestate = playSample(BeeSample, VolumeEightNinths, 0, 0, 0, std::move(st.gamestate));
  return st;
}

}  // namespace bee

namespace hopper {

Flyer newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Flyer st = newObjectState(HopperBox, Void{}, subcode, pos, time, std::move(g));
  GameObjectRec& r = st.objrec;
  r.forgetdistance = HopperForget;
  stompableEnemy(r);
  r.acceleration = {0.0, HopperGravity};
  r.speed = {HopperStartSpeed, 0.0};
  r.bounce = {Factor{1.0}, Value{HopUp}};
  // It hops over map codes, and meets water too.
  r.bouncebounds = EnemyBound | MapBoundsBit;
  r.collidebounds |= WaterBound;
  return st;
}

// At the end of each run of its picture the hopper picks the next by how
// fast it rises.
Flyer newanimation(Flyer st) {
  st.objrec.currentsprite = st.objrec.speed.ry < RisingFast ? HopperRising : HopperSinking;
  return st;
}

// Coming down onto water makes a splash; landed on by the main character it
// is knocked out, with its own sound.
Flyer newcollide(DirectionSet d, int32_t othercode, GameObjectRec, Flyer st) {
  if (othercode == WaterCode && d.top) {
    const Point2 p = st.objrec.pos;
    st.gamestate = spawnSplash(p.x, p.y + HopperSplashDepth, std::move(st.gamestate));
  } else if (othercode == MainCharCode && d.bottom) {
    st.objrec = knockedOut(std::move(st.objrec));
    st.gamestate = playSample(HopperSample, VolumeNineTenths, 0, 0, 0, std::move(st.gamestate));
  }
  return st;
}

}  // namespace hopper

}  // namespace

const VeskObject& BeeObject() {
  static const VeskObject o = [] {
    TypedObject<Void> bee = newObjectType(BeeCode, BeeBox, Void{});
    bee.sprites = {BeeSprite1()};
    bee.initobject = bee::newinit;
    bee.move = bee::newmove;
    bee.collide = bee::newcollide;
    return eraseGameObject(std::move(bee));
  }();
  return o;
}

const VeskObject& HopperObject() {
  static const VeskObject o = [] {
    TypedObject<Void> hopper = newObjectType(HopperCode, HopperBox, Void{});
    hopper.sprites = {HopperAnimation1(), HopperAnimation2()};
    hopper.initobject = hopper::newinit;
    hopper.animation = hopper::newanimation;
    hopper.collide = hopper::newcollide;
    return eraseGameObject(std::move(hopper));
  }();
  return o;
}

}  // namespace vesk::game

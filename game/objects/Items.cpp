// Collectable items: flies, butterflies, hearts and extra lives, each as a
// still item hanging where the map placed it or as a falling item that hops
// up and bounces on the map. The main character picks one up by touching it:
// score, counter and a jingle, then the pick-up animation, and the item is
// gone for good.
#include <array>
#include <cmath>
#include <span>

#include "content/VeskGfx.h"
#include "game/Accessors.h"
#include "game/Notes.h"
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Item = ObjState<Void>;

constexpr Size ItemBox{20, 16};
// Subcode 1 hangs the item half its width to the right of its cell.
constexpr int32_t ShiftedSubcode = 1;
constexpr int32_t HalfItemWidth = 10;

constexpr AtLayer WaitingLayer{2};
constexpr AtLayer PickedUpLayer{4};
constexpr int32_t PickUpSprite = 2;  // `ItemAnimation4`, played once

// A falling item: gravity, the hop it starts with, how it bounces and brakes.
constexpr Point2 FallingForget{8, 8};
constexpr double FallingGravity = 1.0 / 16.0;
constexpr double FallingHopUp = -1.25;  // straight up without a sideways speed
constexpr double Rebound = 0.8;         // of the vertical speed, off a floor or ceiling
constexpr double Braking = 1.0 / 32.0;  // of the horizontal speed, every frame

// One note of a jingle: the note, its delay in frames from the touch, its volume.
struct JingleNote {
  int32_t note = 0;
  int32_t delay = 0;
  int32_t volume = 0;
};

constexpr std::array<JingleNote, 2> FlyNotes{
    {{61, 0, VolumeEightNinths}, {73, 4, VolumeEightNinths}}};
constexpr std::array<JingleNote, 3> ButterflyNotes{
    {{68, 0, VolumeEightNinths}, {75, 8, VolumeEightNinths}, {80, 16, VolumeNineTenths}}};
constexpr std::array<JingleNote, 7> RisingNotes{{{96, 0, VolumeNineTenths},
                                                 {100, 5, VolumeNineTenths},
                                                 {103, 10, VolumeNineTenths},
                                                 {108, 15, VolumeNineTenths},
                                                 {112, 20, VolumeNineTenths},
                                                 {115, 25, VolumeNineTenths},
                                                 {120, 30, VolumeNineTenths}}};

// What picking up one kind of item gives: its points, the counter it raises
// (none for a heart: the main character takes the heart itself) and its jingle.
struct ItemRule {
  int32_t score = 0;
  G (*counter)(G) = nullptr;
  int32_t sample = 0;
  std::span<const JingleNote> itemJingle;
};

constexpr ItemRule FlyRule{50, incgstflies, FliesSample, FlyNotes};
constexpr ItemRule ButterflyRule{150, incgstmonbflys, FliesSample, ButterflyNotes};
constexpr ItemRule HeartRule{100, nullptr, XylofoonSample, RisingNotes};
constexpr ItemRule ExtraLifeRule{500, incgstlives, FluteSample, RisingNotes};

// The jingle, all its notes at one pan drawn once, the counter and the points.
G collectItem(const ItemRule& rule, G g) {
  auto [pan, g1] = randomPan(std::move(g));
  for (const JingleNote& n : rule.itemJingle)
    g1 = playSample(rule.sample, n.volume, pan, NoteFrequency(n.note), n.delay, std::move(g1));
  if (rule.counter != nullptr) g1 = rule.counter(std::move(g1));
  return addgstscore(rule.score, std::move(g1));
}

Point2 startingPosition(int32_t subcode, Point2 pos) {
  return subcode == ShiftedSubcode ? Point2{pos.x + HalfItemWidth, pos.y} : pos;
}

// What both kinds have while they wait: an item that the main character
// touches, that bounces off the map's sides.
Item waitingItem(int32_t subcode, Point2 pos, int32_t time, G g) {
  Item st =
      newObjectState(ItemBox, Void{}, subcode, startingPosition(subcode, pos), time, std::move(g));
  st.objrec.ownbounds = ItemBound;
  st.objrec.bouncebounds = MapBoundsBit;
  st.objrec.collidebounds = MainCharBound;
  st.objrec.layer = WaitingLayer;
  return st;
}

namespace still {

// A still item may hang beyond the map's edge.
Item newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Item st = waitingItem(subcode, pos, time, std::move(g));
  st.objrec.options.leavemap = true;
  return st;
}

}  // namespace still

namespace falling {

// The sideways speed a falling item starts with, by subcode.
double hopSideways(int32_t subcode) {
  switch (subcode) {
    case 11: return -1.6;
    case 12: return -0.8;
    case 14: return 0.8;
    case 15: return 1.6;
    default: return 0.0;
  }
}

Item newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Item st = waitingItem(subcode, pos, time, std::move(g));
  const double s = hopSideways(subcode);
  GameObjectRec& r = st.objrec;
  r.forgetdistance = FallingForget;
  r.acceleration = {0.0, FallingGravity};
  // The wider the hop sideways, the lower it goes up.
  r.speed = {s, std::abs(s) / 4.0 + FallingHopUp};
  r.bounce = {Value{0.0}, Factor{Rebound}};
  r.slowdown = {Factor{Braking}, Value{0.0}};
  return st;
}

}  // namespace falling

// The first touch by the main character picks the item up; from then on it
// has no bounds, and it is not written back into the map when it goes.
auto newcollide(const ItemRule& rule) {
  return [&rule](DirectionSet, int32_t othercode, GameObjectRec, Item st) {
    if (othercode != MainCharCode) return st;
    st.gamestate = collectItem(rule, std::move(st.gamestate));
    st.objrec.currentsprite = PickUpSprite;
    st.objrec.options.keepmapcode = true;
    st.objrec.ownbounds = 0;
    st.objrec.collidebounds = 0;
    st.objrec.layer = PickedUpLayer;
    return st;
  };
}

TypedObject<Void> ItemObject(int32_t code, const Sprite& sprite, const ItemRule& rule) {
  TypedObject<Void> o = newObjectType(code, ItemBox, Void{});
  o.sprites = {sprite, ItemAnimation4()};
  o.initobject = still::newinit;
  o.collide = newcollide(rule);
  o.animation = killobject<Void>;
  return o;
}

TypedObject<Void> FallingItemObject(int32_t code, const Sprite& sprite, const ItemRule& rule) {
  TypedObject<Void> o = ItemObject(code, sprite, rule);
  o.initobject = falling::newinit;
  return o;
}

}  // namespace

const VeskObject& FlyObject() {
  static const VeskObject o = eraseGameObject(ItemObject(FlyCode, ItemSprite3(), FlyRule));
  return o;
}
const VeskObject& FallingFlyObject() {
  static const VeskObject o =
      eraseGameObject(FallingItemObject(FallingFlyCode, ItemSprite3(), FlyRule));
  return o;
}
const VeskObject& ButterflyObject() {
  static const VeskObject o =
      eraseGameObject(ItemObject(ButterflyCode, ItemSprite2(), ButterflyRule));
  return o;
}
const VeskObject& FallingButterflyObject() {
  static const VeskObject o =
      eraseGameObject(FallingItemObject(FallingButterflyCode, ItemSprite2(), ButterflyRule));
  return o;
}
const VeskObject& HeartObject() {
  static const VeskObject o =
      eraseGameObject(FallingItemObject(HeartCode, ItemSprite6(), HeartRule));
  return o;
}
const VeskObject& ExtraLifeObject() {
  static const VeskObject o =
      eraseGameObject(FallingItemObject(ExtraLifeCode, ItemSprite5(), ExtraLifeRule));
  return o;
}

}  // namespace vesk::game

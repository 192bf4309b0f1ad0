// Breakable logs and the debris of a broken one. The main character coming
// down on a log breaks it for good: six pieces fly off and the item its
// subcode names comes out (five of them for subcodes 4 and 5). A full log is
// drawn and solid like the map's sides; an empty one is invisible.
#include <array>

#include "content/VeskGfx.h"
#include "game/Accessors.h"
#include "game/objects/ObjectRules.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Piece = ObjState<Void>;

constexpr Size LogBox{20, 16};
constexpr Size DebrisBox{12, 8};
constexpr AtLayer LogLayer{2};
// An empty log shows sprite 0, which names no animation: it is not drawn.
constexpr int32_t UnseenSprite = 0;

constexpr Point2 DebrisForget{1, 1};
constexpr double DebrisGravity = 1.0 / 12.0;
constexpr double DebrisScatter = 1.0;  // the random part of each speed, either way

// The six pieces by subcode 1 to 6: where each starts from the log's
// position, and its speed before the random part.
struct DebrisStart {
  Point2 from;
  RealXY speed;
};
constexpr std::array<DebrisStart, 6> DebrisPieces{{{{0, 0}, {-1.0, -3.0}},
                                                   {{4, 0}, {0.0, -3.2}},
                                                   {{8, 0}, {1.0, -3.0}},
                                                   {{0, 8}, {-1.0, -2.0}},
                                                   {{4, 8}, {0.0, -2.2}},
                                                   {{8, 8}, {1.0, -2.0}}}};

// The items a broken log releases: five falling ones for subcodes 4 and 5,
// spread out by their subcodes, else one.
constexpr std::array<int32_t, 5> SpreadSubcodes{0, 11, 15, 12, 14};

// The item of a log's subcode; subcodes 0 and 1 release the falling kind
// from a full log and the still kind from an empty one.
int32_t releasedItem(int32_t subcode, bool full) {
  switch (subcode) {
    case 0: return full ? FallingFlyCode : FlyCode;
    case 1: return full ? FallingButterflyCode : ButterflyCode;
    case 2: return HeartCode;
    case 3: return ExtraLifeCode;
    case 4: return FallingFlyCode;
    case 5: return FallingButterflyCode;
    default: uncoveredCase(496);
  }
}

namespace logs {

auto newinit(bool full) {
  return [full](int32_t subcode, Point2 pos, int32_t time, G g) {
    Piece st = newObjectState(LogBox, Void{}, subcode, pos, time, std::move(g));
    st.objrec.currentsprite = full ? 1 : UnseenSprite;
    st.objrec.ownbounds = full ? LogBound | MapBoundsBit : LogBound;
    st.objrec.collidebounds = MainCharBound;
    st.objrec.layer = LogLayer;
    return st;
  };
}

// Landed on by the main character: the log goes and never comes back, its
// pieces fly, and then its item or items come out where it was.
auto newcollide(bool full) {
  return [full](DirectionSet d, int32_t othercode, GameObjectRec, Piece st) {
    if (othercode != MainCharCode || !d.bottom) return st;
    const Point2 at = st.objrec.pos;
    const int32_t subcode = st.objrec.subcode;
    st.objrec.active = false;
    st.objrec.options.keepmapcode = true;
    G g = std::move(st.gamestate);
    for (int32_t piece = 1; piece <= static_cast<int32_t>(DebrisPieces.size()); ++piece) {
      const Point2 from = DebrisPieces[static_cast<size_t>(piece - 1)].from;
      g = createObject(DebrisCode, piece, {at.x + from.x, at.y + from.y}, std::move(g));
    }
    if (subcode == 4 || subcode == 5) {
      const int32_t item = releasedItem(subcode, full);
      for (int32_t spread : SpreadSubcodes) g = createObject(item, spread, at, std::move(g));
    } else {
      g = createObject(releasedItem(subcode, full), 0, at, std::move(g));
    }
    st.gamestate = std::move(g);
    return st;
  };
}

}  // namespace logs

namespace debris {

const DebrisStart& debrisStart(int32_t subcode) {
  if (subcode < 1 || subcode > static_cast<int32_t>(DebrisPieces.size())) uncoveredCase(525);
  return DebrisPieces[static_cast<size_t>(subcode - 1)];
}

Piece newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Piece st = newObjectState(DebrisBox, Void{}, subcode, pos, time, std::move(g));
  const RealXY start = debrisStart(subcode).speed;
  auto [u, g1] = randomRealRange(DebrisScatter, std::move(st.gamestate));
  auto [v, g2] = randomRealRange(DebrisScatter, std::move(g1));
  st.objrec.forgetdistance = DebrisForget;
  st.objrec.acceleration = {0.0, DebrisGravity};
  st.objrec.speed = {start.rx + u, start.ry + v};
  st.gamestate = std::move(g2);
  return st;
}

}  // namespace debris

VeskObject LogObject(bool full) {
  TypedObject<Void> o = newObjectType(full ? FullLogCode : EmptyLogCode, LogBox, Void{});
  o.sprites = {ItemSprite1()};
  o.initobject = logs::newinit(full);
  o.collide = logs::newcollide(full);
  return eraseGameObject(std::move(o));
}

}  // namespace

const VeskObject& FullLogObject() {
  static const VeskObject o = LogObject(true);
  return o;
}
const VeskObject& EmptyLogObject() {
  static const VeskObject o = LogObject(false);
  return o;
}

const VeskObject& DebrisObject() {
  static const VeskObject o = [] {
    TypedObject<Void> debris = newObjectType(DebrisCode, DebrisBox, Void{});
    debris.sprites = {PartSprite1()};
    debris.initobject = debris::newinit;
    return eraseGameObject(std::move(debris));
  }();
  return o;
}

}  // namespace vesk::game

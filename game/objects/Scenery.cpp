// Scenery: clouds fixed on the screen behind the tiles, and trees and pieces
// of tile-set scenery drawn over them. None moves, has bounds or reacts.
#include "content/VeskGfx.h"
#include "game/objects/ObjectRules.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Scenery = ObjState<Void>;

constexpr Size CloudBox{40, 24};
constexpr Size TreeBox{20, 32};
constexpr Size InFrontBox{20, 16};

// The tree picture is 32 pixels high and reaches 16 pixels above its cell.
constexpr Point2 TreeOffset{0, -16};

constexpr AtLayer CloudLayer{1};      // right after the background, behind the tiles
constexpr AtLayer OverTilesLayer{4};  // after the play level's layers and the objects

namespace cloud {

// Where each of the three clouds stands on the screen, by subcode 1 to 3.
Point2 cloudPosition(int32_t subcode) {
  switch (subcode) {
    case 1: return {36, 50};
    case 2: return {88, 28};
    case 3: return {240, 43};
    default: uncoveredCase(286);
  }
}

Scenery newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Scenery st = newObjectState(CloudBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.pos = cloudPosition(subcode);
  st.objrec.layer = CloudLayer;
  st.objrec.options.screenfixed = true;
  st.objrec.options.leavemap = true;
  return st;
}

}  // namespace cloud

namespace tree {

Scenery newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Scenery st = newObjectState(TreeBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.offset = TreeOffset;
  st.objrec.currentsprite = spriteOfSubcode(subcode);
  st.objrec.layer = OverTilesLayer;
  return st;
}

}  // namespace tree

namespace infront {

Scenery newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Scenery st = newObjectState(InFrontBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.layer = OverTilesLayer;
  return st;
}

}  // namespace infront

VeskObject InFrontObject(int32_t code, const Sprite& sprite) {
  TypedObject<Void> o = newObjectType(code, InFrontBox, Void{});
  o.sprites = {sprite};
  o.initobject = infront::newinit;
  return eraseGameObject(std::move(o));
}

}  // namespace

const VeskObject& CloudObject() {
  static const VeskObject o = [] {
    TypedObject<Void> cloud = newObjectType(CloudCode, CloudBox, Void{});
    cloud.sprites = {CloudSprite2()};
    cloud.initobject = cloud::newinit;
    return eraseGameObject(std::move(cloud));
  }();
  return o;
}

const VeskObject& TreeObject() {
  static const VeskObject o = [] {
    TypedObject<Void> tree = newObjectType(TreeCode, TreeBox, Void{});
    tree.sprites = {TreeSprite2(), TreeSprite1(), TreeSprite3()};
    tree.initobject = tree::newinit;
    return eraseGameObject(std::move(tree));
  }();
  return o;
}

const VeskObject& InFrontObject1() {
  static const VeskObject o = InFrontObject(InFront1Code, InFrontSprite1());
  return o;
}
const VeskObject& InFrontObject2() {
  static const VeskObject o = InFrontObject(InFront2Code, InFrontSprite2());
  return o;
}
const VeskObject& InFrontObject3() {
  static const VeskObject o = InFrontObject(InFront3Code, InFrontSprite3());
  return o;
}

}  // namespace vesk::game

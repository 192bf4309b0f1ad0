// Water and splashes. A piece of water surface does nothing by itself: it
// carries the water bound, so that what collides with water (the main
// character, the hopper) reacts in its own way. A splash is three short
// animations around one point, each gone when it has played once.
#include "content/VeskGfx.h"
#include "game/objects/ObjectRules.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

using Drop = ObjState<Void>;

constexpr Size WaterBox{20, 8};
constexpr Size SplashBox{20, 14};
constexpr AtLayer WaterLayer{4};
// The surface picture is drawn 11 pixels above the box.
constexpr Point2 SurfaceOffset{0, -11};
// A splash stands this far above the point where something met the water.
constexpr int32_t SplashRise = 11;

namespace water {

Drop newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Drop st = newObjectState(WaterBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.offset = SurfaceOffset;
  st.objrec.ownbounds = WaterBound;
  st.objrec.layer = WaterLayer;
  return st;
}

}  // namespace water

namespace splash {

// Where each of the three pieces is drawn around the splash's point: left
// (mirrored) and right, both up, and one below.
Point2 splashOffset(int32_t subcode) {
  switch (subcode) {
    case 1: return {-20, -12};
    case 2: return {20, -12};
    case 3: return {0, 12};
    default: uncoveredCase(664);
  }
}

Drop newinit(int32_t subcode, Point2 pos, int32_t time, G g) {
  Drop st = newObjectState(SplashBox, Void{}, subcode, pos, time, std::move(g));
  st.objrec.offset = splashOffset(subcode);
  st.objrec.layer = WaterLayer;
  st.objrec.currentsprite = subcode;
  st.objrec.displayoptions.mirrorx = subcode == 1;
  return st;
}

}  // namespace splash

}  // namespace

const VeskObject& WaterObject() {
  static const VeskObject o = [] {
    TypedObject<Void> water = newObjectType(WaterCode, WaterBox, Void{});
    water.sprites = {WaterSprite1()};
    water.initobject = water::newinit;
    return eraseGameObject(std::move(water));
  }();
  return o;
}

const VeskObject& SplashObject() {
  static const VeskObject o = [] {
    TypedObject<Void> splash = newObjectType(SplashCode, SplashBox, Void{});
    splash.sprites = {WaterAnimation2(), WaterAnimation2(), WaterAnimation3()};
    splash.initobject = splash::newinit;
    splash.animation = killobject<Void>;
    return eraseGameObject(std::move(splash));
  }();
  return o;
}

// Three splash pieces (subcodes 1, 2, 3) just above the point (x, y).
G spawnSplash(int32_t x, int32_t y, G g) {
  for (int32_t piece = 1; piece <= 3; ++piece)
    g = createObject(SplashCode, piece, {x, y - SplashRise}, std::move(g));
  return g;
}

}  // namespace vesk::game

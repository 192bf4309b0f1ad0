// Object types whose rules are still to be written: each has its code and box
// and changes nothing, so the levels that place them load and play.
#include "game/ObjectKit.h"
#include "game/objects/Objects.h"

namespace vesk::game {
namespace {

// Builds a type from only its code and box with empty Void state, setting no sprites and no
// handlers here, then erases it into a VeskObject.
VeskObject stub(int32_t code, Size size) { return eraseGameObject(newObjectType(code, size, Void{})); }

}  // namespace

// Each expansion defines one accessor whose function-local static is built by stub on the first
// call and returned by reference afterwards, so every later call gets the same object.
#define VESK_STUB(name, code, w, h)          \
  const VeskObject& name() {                 \
    static const VeskObject o = stub(code, {w, h}); \
    return o;                                \
  }

// Each line names an accessor declared in Objects.h, its type code, and the width and height of
// its box in pixels.
VESK_STUB(CloudObject, CloudCode, 40, 24)
VESK_STUB(TreeObject, TreeCode, 20, 32)
VESK_STUB(InFrontObject1, InFront1Code, 20, 16)
VESK_STUB(InFrontObject2, InFront2Code, 20, 16)
VESK_STUB(InFrontObject3, InFront3Code, 20, 16)
VESK_STUB(FlyObject, FlyCode, 20, 16)
VESK_STUB(FallingFlyObject, FallingFlyCode, 20, 16)
VESK_STUB(ButterflyObject, ButterflyCode, 20, 16)
VESK_STUB(FallingButterflyObject, FallingButterflyCode, 20, 16)
VESK_STUB(HeartObject, HeartCode, 20, 16)
VESK_STUB(ExtraLifeObject, ExtraLifeCode, 20, 16)
VESK_STUB(FullLogObject, FullLogCode, 20, 16)
VESK_STUB(EmptyLogObject, EmptyLogCode, 20, 16)
VESK_STUB(DebrisObject, DebrisCode, 12, 8)
VESK_STUB(FlashObject, FlashCode, 24, 20)
VESK_STUB(SpringObject, SpringCode, 20, 16)
VESK_STUB(WaterObject, WaterCode, 20, 8)
VESK_STUB(SplashObject, SplashCode, 20, 14)
VESK_STUB(EnemyObject, EnemyCode, 20, 18)
VESK_STUB(BeeObject, BeeCode, 20, 16)
VESK_STUB(HopperObject, HopperCode, 20, 20)
VESK_STUB(HazardObject, HazardCode, 20, 16)
VESK_STUB(EndingObject, EndingCode, 32, 26)
VESK_STUB(StatusObject, StatusCode, 12, 12)
VESK_STUB(LevelStartObject, LevelStartCode, 1, 1)

#undef VESK_STUB

}  // namespace vesk::game

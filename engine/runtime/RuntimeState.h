// All state of the runtime that plays a level, held in one value: the live
// objects, the timed events, the view and focus, the bound map, the key state,
// the level options and the device lists. Every field starts at its load value.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <variant>
#include <vector>

#include "engine/GameCodes.h"
#include "engine/WinApi.h"
#include "engine/runtime/DeviceState.h"
#include "engine/runtime/IntMath.h"

namespace vesk {

// Option bits of an object (word 30 of its record).
inline constexpr int32_t OptLeaveMap = 0x4;
inline constexpr int32_t OptGetKeys = 0x20;
inline constexpr int32_t OptKeyRepeat = 0x40;
inline constexpr int32_t OptScreenFixed = 0x80;
inline constexpr int32_t OptMovedLeft = 0x100;
inline constexpr int32_t OptMovedUp = 0x200;
inline constexpr int32_t OptMirrorLeft = 0x400;
inline constexpr int32_t OptMirrorUp = 0x800;
inline constexpr int32_t OptHoldWhileNegative = 0x1000;
inline constexpr int32_t OptKeepMapCode = 0x2000;

// Display bits (word 11).
inline constexpr int32_t DispBlink = 0x1;
inline constexpr int32_t DispStretch = 0x2;
inline constexpr int32_t DispMirrorX = 0x4;
inline constexpr int32_t DispMirrorY = 0x8;
inline constexpr int32_t DispRotate90 = 0x10;
inline constexpr int32_t DispRotate180 = 0x20;
inline constexpr int32_t DispRotate270 = 0x40;

// The layer word of objects drawn in front of everything.
inline constexpr int32_t LayerInFront = Int32Max;
// A focus border that turns that side of the follow off.
inline constexpr int32_t NoBorder = -2147483647;

// How an object came to be: placed from the bound map's cell (origincol,
// originrow), or made by request and waiting for its init event, or made by
// request and initialised.
enum class ObjectOrigin { MapCell, Requested, Initialised };

// One live object. A new entry is all zeros but for what its creator sets.
struct ObjectEntry {
  int32_t objectid = 0;
  ObjectOrigin origin = ObjectOrigin::MapCell;
  int32_t origincol = 0;  // the cell of a map object
  int32_t originrow = 0;
  int32_t objtype = 0;
  int32_t subcode = 0;
  int32_t active = 0;
  int32_t posx = 0, posy = 0;
  int32_t width = 0, height = 0;
  int32_t offsetx = 0, offsety = 0;
  int32_t animationid = 0;
  int32_t spriteslot = 0;
  int32_t displayoptions = 0;
  int32_t ownbounds = 0;
  int32_t bouncebounds = 0;
  int32_t collidebounds = 0;
  int32_t forgetx = 0, forgety = 0;
  int32_t oldx = 0, oldy = 0;
  int32_t timer = 0;
  int32_t layer = 0;
  int32_t accelx = 0, accely = 0;
  int32_t speedx = 0, speedy = 0;
  int32_t bouncex = 0, bouncey = 0;
  int32_t maxspeedx = 0, maxspeedy = 0;
  int32_t slowdownx = 0, slowdowny = 0;
  int32_t skipmove = 0;
  int32_t options = 0;
  int32_t fixx = 0, fixy = 0;
  int32_t oldfixx = 0, oldfixy = 0;
  int32_t lastanimation = 0;
  int32_t animpos = 0;
  int32_t animframesleft = 0;
  int32_t onslope = 0;
  int32_t slopedir = 0;
  int32_t slopeax = 0, slopeay = 0;
  int32_t slopelx = 0, slopely = 0;
  int32_t sloperx = 0, slopery = 0;
  // Set while the entry's done event runs: it is still found by id and its id
  // stays taken, but it is already out of the game.
  bool dying = false;
};

// The words of the record that an entry keeps as they stand, by word: every
// word but the sprite word (w10), which the entry keeps split into its slot
// and its animation id. WinSetObjectRec and WinGetObjectRec both go by it.
struct RecordField {
  size_t word;
  int32_t ObjectEntry::*field;
};
inline constexpr std::array<RecordField, 29> PlainRecordFields{{
    {rw::ObjType, &ObjectEntry::objtype},
    {rw::SubCode, &ObjectEntry::subcode},
    {rw::Active, &ObjectEntry::active},
    {rw::PosX, &ObjectEntry::posx},
    {rw::PosY, &ObjectEntry::posy},
    {rw::Width, &ObjectEntry::width},
    {rw::Height, &ObjectEntry::height},
    {rw::OffsetX, &ObjectEntry::offsetx},
    {rw::OffsetY, &ObjectEntry::offsety},
    {rw::Display, &ObjectEntry::displayoptions},
    {rw::OwnBounds, &ObjectEntry::ownbounds},
    {rw::BounceBounds, &ObjectEntry::bouncebounds},
    {rw::CollideBounds, &ObjectEntry::collidebounds},
    {rw::ForgetX, &ObjectEntry::forgetx},
    {rw::ForgetY, &ObjectEntry::forgety},
    {rw::Timer, &ObjectEntry::timer},
    {rw::Layer, &ObjectEntry::layer},
    {rw::AccelX, &ObjectEntry::accelx},
    {rw::AccelY, &ObjectEntry::accely},
    {rw::SpeedX, &ObjectEntry::speedx},
    {rw::SpeedY, &ObjectEntry::speedy},
    {rw::BounceX, &ObjectEntry::bouncex},
    {rw::BounceY, &ObjectEntry::bouncey},
    {rw::MaxSpeedX, &ObjectEntry::maxspeedx},
    {rw::MaxSpeedY, &ObjectEntry::maxspeedy},
    {rw::SlowdownX, &ObjectEntry::slowdownx},
    {rw::SlowdownY, &ObjectEntry::slowdowny},
    {rw::SkipMove, &ObjectEntry::skipmove},
    {rw::Options, &ObjectEntry::options},
}};
static_assert(
    [] {
      std::array<int, std::tuple_size_v<ObjectRecWords>> uses{};
      for (const RecordField& f : PlainRecordFields) ++uses[f.word];
      for (size_t w = 0; w < uses.size(); ++w)
        if (uses[w] != (w == rw::Sprite ? 0 : 1)) return false;
      return true;
    }(),
    "every word but the sprite word, once");

// Whom a queued user event reaches: every active object, the one object
// with an id, or every active object whose own bounds share a bit with a mask.
struct AllActive {
  friend bool operator==(AllActive, AllActive) = default;
};
struct ObjectWithId {
  int64_t objectid;  // wide enough for every id a destination word can name
  friend bool operator==(ObjectWithId, ObjectWithId) = default;
};
struct BoundMask {
  int32_t bits;
  friend bool operator==(BoundMask, BoundMask) = default;
};
using EventDestination = std::variant<AllActive, ObjectWithId, BoundMask>;

// A destination as the request's word gives it (after `Self` and
// `AllObjects` are resolved): 0 all active, -n object n, above 0 a mask.
inline EventDestination DestinationFromWord(int32_t word) {
  if (word == 0) return AllActive{};
  if (word < 0) return ObjectWithId{-int64_t{word}};
  return BoundMask{word};
}

// A queued sound play (p1 the sample, p2 volume, p3 pan, p4 frequency) or
// user event (its code, then p1 and p2 for the objects).
struct TimedEvent {
  enum class Kind { Sound, User };
  Kind kind = Kind::User;
  int32_t code = 0;  // a user event's code, 0 or more
  int32_t p1 = 0, p2 = 0, p3 = 0, p4 = 0;
  EventDestination destination;
  int32_t subdestination = 0;  // -1 any subcode
  int32_t delay = 0;
};

struct RuntimeState {
  std::list<ObjectEntry> objectlist;  // creation order; entries never move in memory
  std::list<TimedEvent> eventlist;    // newest first
  bool running = false;               // the frame loop goes on while set
  int32_t framecounter = 0;
  int32_t currentobject = 0;
  int32_t focusobject = 0;
  int32_t viewx = 0, viewy = 0;
  int32_t viewtargetx = 0, viewtargety = 0;
  int32_t autoscrolldx = 0, autoscrolldy = 0;
  int32_t viewspeedx = 1, viewspeedy = 1;
  int32_t focusborderleft = 0, focusbordertop = 0, focusborderright = 0, focusborderbottom = 0;
  std::array<uint8_t, 256> keyheld{};
  std::vector<int32_t> boundcells;
  int32_t mapwidth = 0, mapheight = 0;
  int32_t blockwidth = 0, blockheight = 0;
  int32_t levelwidth = 0, levelheight = 0;
  int32_t firstobjectcode = 0;
  int32_t marginx = 5, marginy = 5;
  bool escquit = true;  // Esc ends the level
  int32_t keyscroll = 0, fadein = 0, fadeout = 0;
  bool fillenabled = true;  // the game area is filled with `fillcolour` before each frame
  int32_t fillcolour = 0;   // red in the low byte; black
  int32_t gamewindow = 0;
  CountedString packbuffer;
  int32_t gamewidth = 320, gameheight = 240, bitsperpixel = 8, fullscreen = 1;
  int32_t nextlayer = Int32Max;
  DeviceState devices;

  // Block sizes as divisors: a runtime without a valid bound map works on
  // 1 x 1 blocks of an empty map rather than dividing by 0.
  int32_t bw() const { return blockwidth > 0 ? blockwidth : 1; }
  int32_t bh() const { return blockheight > 0 ? blockheight : 1; }
};

}  // namespace vesk

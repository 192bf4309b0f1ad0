/*
 * Encodes a GameObjectRec into the runtime's array of words and decodes it back, together with the
 * bit packings for display options, object options, layers, bounce/slowdown values and sprite
 * words. One compile-time table, RecordWords, pairs each record field with its word index and
 * codec. toObjectRecWords and fromObjectRecWords both run through that table, so the two
 * directions follow the same map. setobjectrec and getobjectrec wrap the WinApi calls and hand the
 * toolbox word through; a failed read is zeroed before it is decoded.
 */
#include "engine/gameobjectutils.h"

#include <limits>

#include "engine/fixed.h"

namespace vesk {
namespace {

// wordlayer maps this one value back to InFront and every other word to AtLayer.
constexpr int32_t kInFrontWord = std::numeric_limits<int32_t>::max();

bool bit(int32_t word, int32_t mask) { return (word & mask) != 0; }

// -n without overflow: -INT32_MIN saturates.
int32_t negate(int32_t n) {
  // Negating INT32_MIN would overflow, which is undefined, hence the special case.
  return n == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : -n;
}

}  // namespace

int32_t packbools(const std::array<bool, 8>& bools) {
  int32_t word = 0;
  for (size_t i = 0; i < bools.size(); ++i) {
    if (bools[i]) {
      // i stays below 8, so the shift never reaches the sign bit; {true, false, true, false…}
      // gives 0b101 = 5.
      word |= 1 << i;
    }
  }
  return word;
}

int32_t spriteanimation(int32_t currentsprite, const std::vector<int32_t>& spriteids) {
  if (spriteids.empty()) {
    return 0;
  }
  if (currentsprite >= 1) {
    const auto k = static_cast<size_t>(currentsprite);
    // With spriteids {10, 20}, k = 2 gives 20, while k = 3 is past the end and gives 0.
    return k <= spriteids.size() ? spriteids[k - 1] : 0;
  }
  // A number of 0 or less names an animation id directly, stored negated: currentsprite -7 shows
  // id 7.
  return negate(currentsprite);
}

int32_t spriteword(int32_t currentsprite, const std::vector<int32_t>& spriteids) {
  // Shifting as unsigned keeps it defined for negative numbers; currentsprite 2 with id 0x12345
  // gives 0x00022345, since only the low 16 bits of the id survive.
  const uint32_t high = static_cast<uint32_t>(currentsprite) << 16;
  const uint32_t low = static_cast<uint32_t>(spriteanimation(currentsprite, spriteids)) & 0xffffu;
  return static_cast<int32_t>(high | low);
}

int32_t layerword(const LayerPosition& layer) {
  if (const AtLayer* at = std::get_if<AtLayer>(&layer)) {
    return at->n;
  }
  return kInFrontWord;
}

LayerPosition wordlayer(int32_t word) {
  if (word == kInFrontWord) {
    return InFront{};
  }
  return AtLayer{word};
}

int32_t fvword(const FV& fv) {
  if (const Factor* f = std::get_if<Factor>(&fv)) {
    // A Factor travels negated and a Value does not: Factor 1.5 becomes -384 and Value 1.5 becomes
    // 384.
    return negate(rfx(f->r));
  }
  return rfx(std::get<Value>(fv).r);
}

FV wordfv(int32_t word) {
  if (word < 0) {
    // The sign marks a Factor; -fxr undoes the negation, so -384 reads back as Factor 1.5.
    return Factor{-fxr(word)};
  }
  return Value{fxr(word)};
}

int32_t displayword(const DisplayOptions& d) {
  int32_t rotation = 0;
  // Each rotation has its own bit above the four flag bits; NoRotation sets none of them.
  switch (d.rotation) {
    case Rotation::NoRotation: rotation = 0; break;
    case Rotation::Rotate90: rotation = 0x10; break;
    case Rotation::Rotate180: rotation = 0x20; break;
    case Rotation::Rotate270: rotation = 0x40; break;
  }
  return packbools({d.blink, d.stretch, d.mirrorx, d.mirrory, false, false, false, false}) |
         rotation;
}

DisplayOptions worddisplay(int32_t word) {
  Rotation r = Rotation::NoRotation;
  // Tested in the order 0x10, 0x20, 0x40, so a word with several rotation bits reads as the first
  // one found.
  if (bit(word, 0x10)) {
    r = Rotation::Rotate90;
  } else if (bit(word, 0x20)) {
    r = Rotation::Rotate180;
  } else if (bit(word, 0x40)) {
    r = Rotation::Rotate270;
  }
  // Bits 0 to 3 come back in the same order displayword packed them, and are given positionally.
  return DisplayOptions{bit(word, 0x1), bit(word, 0x2), bit(word, 0x4), bit(word, 0x8), r};
}

int32_t optionword(const ObjectOptions& o) {
  // The low byte holds leavemap at bit 2, getkeys at 5, keyrepeat at 6 and screenfixed at 7; bits
  // 0, 1, 3 and 4 stay clear.
  const int32_t low =
      packbools({false, false, o.leavemap, false, false, o.getkeys, o.keyrepeat, o.screenfixed});
  const int32_t high =
      packbools({o.xdirection == XDirection::DirLeft, o.ydirection == YDirection::DirUp,
                 o.mirrorleft, o.mirrorup, o.holdwhilenegative, o.keepmapcode, false, false});
  // The high byte is shifted by 8: DirLeft 0x100, DirUp 0x200, mirrorleft 0x400, mirrorup 0x800,
  // holdwhilenegative 0x1000, keepmapcode 0x2000.
  return (high << 8) | low;
}

ObjectOptions wordoptions(int32_t word) {
  // Reads the same bits that optionword writes; clear direction bits give DirRight and DirDown.
  return ObjectOptions{bit(word, 0x4),
                       bit(word, 0x20),
                       bit(word, 0x40),
                       bit(word, 0x80),
                       bit(word, 0x100) ? XDirection::DirLeft : XDirection::DirRight,
                       bit(word, 0x200) ? YDirection::DirUp : YDirection::DirDown,
                       bit(word, 0x400),
                       bit(word, 0x800),
                       bit(word, 0x1000),
                       bit(word, 0x2000)};
}

DirectionSet makedirectionset(int32_t sides) {
  // Each side bit is tested on its own, so any combination of sides can come out set.
  return DirectionSet{bit(sides, SideTop), bit(sides, SideLeft), bit(sides, SideBottom),
                      bit(sides, SideRight)};
}

namespace {

// How one field of the record becomes its word and back.
struct AsIs {
  static int32_t encode(int32_t v) { return v; }
  static int32_t decode(int32_t w) { return w; }
};
struct AsBool {
  static int32_t encode(bool v) { return v ? 1 : 0; }
  static bool decode(int32_t w) { return w != 0; }
};
struct AsFixed {
  static int32_t encode(double v) { return rfx(v); }
  static double decode(int32_t w) { return fxr(w); }
};
struct AsFV {
  static int32_t encode(const FV& v) { return fvword(v); }
  static FV decode(int32_t w) { return wordfv(w); }
};
struct AsLayer {
  static int32_t encode(const LayerPosition& v) { return layerword(v); }
  static LayerPosition decode(int32_t w) { return wordlayer(w); }
};
struct AsDisplay {
  static int32_t encode(const DisplayOptions& v) { return displayword(v); }
  static DisplayOptions decode(int32_t w) { return worddisplay(w); }
};
struct AsOptions {
  static int32_t encode(const ObjectOptions& v) { return optionword(v); }
  static ObjectOptions decode(int32_t w) { return wordoptions(w); }
};
// `currentsprite` travels with its animation id; only the number comes back.
struct AsSprite {
  // The only codec whose encode also takes the sprite ids; Word detects this with its
  // requires-check.
  static int32_t encode(int32_t k, const std::vector<int32_t>& spriteids) {
    return spriteword(k, spriteids);
  }
  // The arithmetic shift restores negative numbers: -7 encodes as 0xFFF90007 and shifts back to
  // -7, and the animation id is dropped.
  static int32_t decode(int32_t w) { return w >> 16; }
};

// Word `Index` holds the field at `Path` (members, outermost first) by `Codec`.
template <size_t Index, class Codec, auto... Path>
struct Word {
  static constexpr size_t index = Index;
  static void encode(const GameObjectRec& r, const std::vector<int32_t>& spriteids,
                     ObjectRecWords& w) {
    // The fold applies the member pointers left to right, so the Path &GameObjectRec::pos,
    // &Point2::x reaches r.pos.x.
    const auto& v = (r.*....*Path);
    // Codecs whose encode accepts the sprite ids get them; every other codec is given the value
    // alone.
    if constexpr (requires { Codec::encode(v, spriteids); }) {
      w[Index] = Codec::encode(v, spriteids);
    } else {
      w[Index] = Codec::encode(v);
    }
  }
  static void decode(const ObjectRecWords& w, GameObjectRec& r) {
    (r.*....*Path) = Codec::decode(w[Index]);
  }
};

template <class... Words>
struct WordTable {
  static void encode(const GameObjectRec& r, const std::vector<int32_t>& spriteids,
                     ObjectRecWords& w) {
    (Words::encode(r, spriteids, w), ...);
  }
  static void decode(const ObjectRecWords& w, GameObjectRec& r) { (Words::decode(w, r), ...); }
  // Every word but the code (w1, not part of the record), once.
  static constexpr bool complete() {
    // Counts how often each index is claimed; two Words on the same index leave a 2 there and fail
    // the check.
    std::array<int, std::tuple_size_v<ObjectRecWords>> uses{};
    (++uses[Words::index], ...);
    for (size_t i = 0; i < uses.size(); ++i) {
      // ObjType must stay unclaimed, because toObjectRecWords writes the code there itself.
      if (uses[i] != (i == rw::ObjType ? 0 : 1)) {
        return false;
      }
    }
    return true;
  }
};

// The record's fields by word: the one map that both directions go by.
using RecordWords = WordTable<Word<rw::SubCode, AsIs, &GameObjectRec::subcode>,
                              Word<rw::Active, AsBool, &GameObjectRec::active>,
                              Word<rw::PosX, AsIs, &GameObjectRec::pos, &Point2::x>,
                              Word<rw::PosY, AsIs, &GameObjectRec::pos, &Point2::y>,
                              Word<rw::Width, AsIs, &GameObjectRec::size, &Size::w>,
                              Word<rw::Height, AsIs, &GameObjectRec::size, &Size::h>,
                              Word<rw::OffsetX, AsIs, &GameObjectRec::offset, &Point2::x>,
                              Word<rw::OffsetY, AsIs, &GameObjectRec::offset, &Point2::y>,
                              Word<rw::Sprite, AsSprite, &GameObjectRec::currentsprite>,
                              Word<rw::Display, AsDisplay, &GameObjectRec::displayoptions>,
                              Word<rw::OwnBounds, AsIs, &GameObjectRec::ownbounds>,
                              Word<rw::BounceBounds, AsIs, &GameObjectRec::bouncebounds>,
                              Word<rw::CollideBounds, AsIs, &GameObjectRec::collidebounds>,
                              Word<rw::ForgetX, AsIs, &GameObjectRec::forgetdistance, &Point2::x>,
                              Word<rw::ForgetY, AsIs, &GameObjectRec::forgetdistance, &Point2::y>,
                              Word<rw::Timer, AsIs, &GameObjectRec::timer>,
                              Word<rw::Layer, AsLayer, &GameObjectRec::layer>,
                              Word<rw::AccelX, AsFixed, &GameObjectRec::acceleration, &RealXY::rx>,
                              Word<rw::AccelY, AsFixed, &GameObjectRec::acceleration, &RealXY::ry>,
                              Word<rw::SpeedX, AsFixed, &GameObjectRec::speed, &RealXY::rx>,
                              Word<rw::SpeedY, AsFixed, &GameObjectRec::speed, &RealXY::ry>,
                              Word<rw::BounceX, AsFV, &GameObjectRec::bounce, &FVXY::fvx>,
                              Word<rw::BounceY, AsFV, &GameObjectRec::bounce, &FVXY::fvy>,
                              Word<rw::MaxSpeedX, AsFixed, &GameObjectRec::maxspeed, &RealXY::rx>,
                              Word<rw::MaxSpeedY, AsFixed, &GameObjectRec::maxspeed, &RealXY::ry>,
                              Word<rw::SlowdownX, AsFV, &GameObjectRec::slowdown, &FVXY::fvx>,
                              Word<rw::SlowdownY, AsFV, &GameObjectRec::slowdown, &FVXY::fvy>,
                              Word<rw::SkipMove, AsIs, &GameObjectRec::skipmove>,
                              Word<rw::Options, AsOptions, &GameObjectRec::options>>;
// Stops the build if a record word is skipped or named twice, so the table and ObjectRecWords stay
// in step.
static_assert(RecordWords::complete());

}  // namespace

ObjectRecWords toObjectRecWords(int32_t code, const std::vector<int32_t>& spriteids,
                                const GameObjectRec& r) {
  ObjectRecWords w{};
  // The code goes into its own word first; the table then fills every other word.
  w[rw::ObjType] = code;
  RecordWords::encode(r, spriteids, w);
  return w;
}

GameObjectRec fromObjectRecWords(const ObjectRecWords& w) {
  // The ObjType word is never read back here; the caller holds the code separately.
  GameObjectRec r;
  RecordWords::decode(w, r);
  return r;
}

WinResult setobjectrec(WinApi& win, int32_t id, int32_t code, const std::vector<int32_t>& spriteids,
                       const GameObjectRec& rec, int32_t toolbox) {
  return win.WinSetObjectRec(id, toObjectRecWords(code, spriteids, rec), toolbox);
}

ObjectRecRead getobjectrec(WinApi& win, int32_t id, int32_t toolbox) {
  WinObjectRecResult got = win.WinGetObjectRec(id, toolbox);
  if (got.result != ResultOk) {
    // Zeroing before decoding makes a failed read decode as all-zero words, whatever came back.
    got.words.fill(0);
  }
  return ObjectRecRead{got.result, fromObjectRecWords(got.words), got.toolbox};
}

}  // namespace vesk

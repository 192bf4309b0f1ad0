// Lookups in the device lists and the per-frame advance of the looping
// animations and the tile sequences, which run on the window thread.
#include "engine/runtime/Runtime.h"

namespace vesk {

const AnimationEntry* Runtime::FindAnimation(int32_t id) const {
  return FindById(state_.devices.animations, id);
}

const GameBitmapEntry* Runtime::FindGameBitmap(int32_t id) const {
  return FindById(state_.devices.bitmaps, id);
}

namespace {

// One frame of a pair list's position: frames left drop by one, and at 0 or
// below the position moves to the next pair (to the first after the last).
template <typename Entry>
void Advance(Entry& e) {
  e.framesleft = satSub(e.framesleft, 1);
  if (e.framesleft > 0) return;
  const auto count = static_cast<int64_t>(e.pairs.size());
  e.pos = (static_cast<int64_t>(e.pos) + 1 >= count) ? 0 : e.pos + 1;
  e.framesleft = PairDuration(e.pairs, e.pos);
}

}  // namespace

void Runtime::AdvanceTileSequences() {
  for (GameBitmapEntry& b : state_.devices.bitmaps) {
    for (TileSequenceEntry& t : b.sequences) Advance(t);
  }
}

void Runtime::AdvanceLoopingAnimations() {
  for (AnimationEntry& a : state_.devices.animations) {
    if (a.loop != 0) Advance(a);
  }
}

}  // namespace vesk

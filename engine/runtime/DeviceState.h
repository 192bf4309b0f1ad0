// The runtime's device lists: game bitmaps with their tile sequences, layers,
// sprite animations, sound samples and music. They are part of the one runtime
// state (RuntimeState::devices) so that the frame loop and the object step can
// read them; the device code fills them through the device entry points.
//
// The object step needs only the animations (an object's own, non-looping
// animation is played per object in ObjectEntry::animpos/animframesleft); the
// frame composition needs the layer order and whether a layer's bitmap exists.
// What the devices make (a bitmap's picture, a sample's sound buffers) hangs
// off the entries as handles that the devices define (DeviceBackend.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vesk {

struct GamePicture;
struct SoundBufferSet;

// (tile or frame value, duration in frames)
using TimedPair = std::pair<int32_t, int32_t>;

struct TileSequenceEntry {
  int32_t id = 0;
  std::vector<TimedPair> pairs;  // count = pairs.size()
  int32_t pos = 0;               // starts at the pair count
  int32_t framesleft = 0;
};

struct GameBitmapEntry {
  int32_t id = 0;
  std::shared_ptr<GamePicture> picture;  // owned
  int32_t width = 0;
  int32_t height = 0;
  int32_t unitwidth = 0;
  int32_t unitheight = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t transparent = 0;
  std::vector<TileSequenceEntry> sequences;
  std::string name;
};

struct LayerEntry {
  int32_t key = 0;
  int32_t bitmap = 0;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<int32_t> tiles;  // width x height cells, row by row
};

struct AnimationEntry {
  int32_t id = 0;
  int32_t bitmap = 0;
  std::vector<TimedPair> pairs;  // count = pairs.size()
  int32_t pos = 0;               // shared position of a looping animation
  int32_t framesleft = 0;
  int32_t loop = 0;  // non-zero: loops with the shared position
};

struct SoundSampleEntry {
  int32_t id = 0;
  std::shared_ptr<SoundBufferSet> set;  // none when it could not be made
};

struct DeviceState {
  std::vector<GameBitmapEntry> bitmaps;  // creation order
  std::vector<LayerEntry> layers;        // order of addition, back first
  std::vector<AnimationEntry> animations;
  std::vector<SoundSampleEntry> samples;  // newest first
};

// The first entry of a device list with the id, const as the list is; none
// when there is none.
template <class List>
auto FindById(List& list, int32_t id) -> decltype(&list.front()) {
  for (auto& e : list)
    if (e.id == id) return &e;
  return nullptr;
}

// Duration of pair i, 0 when there is no such pair.
inline int32_t PairDuration(const std::vector<TimedPair>& pairs, int64_t i) {
  if (i < 0 || i >= static_cast<int64_t>(pairs.size())) return 0;
  return pairs[static_cast<size_t>(i)].second;
}

}  // namespace vesk

// The byte forms in which names, pair lists and maps reach the device entry
// points: counted strings of characters, and 4-byte little-endian words.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/WinApi.h"
#include "engine/runtime/DeviceState.h"
#include "platform/LittleEndian.h"

namespace vesk {

inline std::string TextOf(const CountedString& bytes) { return {bytes.begin(), bytes.end()}; }

inline int32_t WordAt(const CountedString& bytes, size_t at) {
  return static_cast<int32_t>(ReadLe32(bytes, at));
}

// The pairs of a packed pair list; trailing bytes that fill no pair are ignored.
inline std::vector<TimedPair> PairsOf(const CountedString& bytes) {
  std::vector<TimedPair> pairs;
  for (size_t at = 0; at + 8 <= bytes.size(); at += 8)
    pairs.emplace_back(WordAt(bytes, at), WordAt(bytes, at + 4));
  return pairs;
}

// The first count words of a packed map (the caller checks there are so many).
inline std::vector<int32_t> WordsOf(const CountedString& bytes, size_t count) {
  std::vector<int32_t> words(count);
  for (size_t i = 0; i < count; ++i) words[i] = WordAt(bytes, 4 * i);
  return words;
}

}  // namespace vesk

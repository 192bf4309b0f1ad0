// The game's random numbers: a multiplicative congruential generator modulo
// the prime 65537 with multiplier 75, seeded from the time of day. A seed
// from 1 to 65536 runs through all 65536 values before it repeats; 0 stays 0.
#pragma once

#include <cstdint>
#include <utility>

namespace vesk::game {

inline constexpr int32_t zeroSeed = 0;

// The next number r = 75 x seed mod 65537, and the new seed (r itself).
std::pair<int32_t, int32_t> random(int32_t seed);

// A seed from a time of day: (hours + minutes + seconds + 1) AND 0xFFFF.
int32_t seedFromTime(int32_t hours, int32_t minutes, int32_t seconds);

// The seed of the current local time of day, 1 to 142.
int32_t clockSeed();

}  // namespace vesk::game

#include "game/Random.h"

#include <ctime>

namespace vesk::game {

// 75 x seed mod 65537 without a division: 65536 is -1 modulo 65537, so the
// low 16 bits minus the rest give the remainder, plus 65537 when negative.
// The product fits 32 bits for every seed from 0 to 65536.
std::pair<int32_t, int32_t> random(int32_t seed) {
  const int32_t p = 75 * seed;
  const int32_t t = (p & 0xFFFF) - (p >> 16);
  const int32_t r = t >= 0 ? t : t + 65537;
  return {r, r};
}

int32_t seedFromTime(int32_t hours, int32_t minutes, int32_t seconds) {
  return (hours + minutes + seconds + 1) & 0xFFFF;
}

int32_t clockSeed() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return seedFromTime(local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace vesk::game

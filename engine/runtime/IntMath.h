// Integer helpers of the runtime. Positions, speeds and the products of the
// collision, slope and view arithmetic are 32-bit values whose sums and
// products can leave the 32-bit range: they are formed in 64 bits and brought
// back explicitly, saturated (speeds, positions, view) or wrapped (where the
// 32-bit result is the defined outcome).
#pragma once

#include <cstdint>
#include <limits>

namespace vesk {

inline constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();
inline constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();

// The 64-bit value clamped into the 32-bit range.
constexpr int32_t sat32(int64_t v) {
  if (v > Int32Max) return Int32Max;
  if (v < Int32Min) return Int32Min;
  return static_cast<int32_t>(v);
}

// The low 32 bits of the value, as two's complement.
constexpr int32_t wrap32(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

constexpr int32_t satAdd(int32_t a, int32_t b) { return sat32(static_cast<int64_t>(a) + b); }

constexpr int32_t satSub(int32_t a, int32_t b) { return sat32(static_cast<int64_t>(a) - b); }

// Division rounding toward minus infinity; b must be above 0.
constexpr int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : (a - b + 1) / b; }

// Shifts on signed words done on their bit pattern (no undefined shifts).
constexpr int32_t shl32(int32_t v, int s) {
  return static_cast<int32_t>(static_cast<uint32_t>(v) << s);
}

}  // namespace vesk

// The codes the runtime and the game share: side bits of bound cells, the
// map's bits in bounds words, result codes of the runtime's entry points and
// the key codes the game receives. They are the game's vocabulary, so they
// live with the engine the game reads (through engine/StdGameDef.h); the
// runtime reads the same words from here, which is safe for a header that
// includes nothing of either side.
#pragma once

#include <cstdint>

namespace vesk {

// Side bits of a bound cell and of a `DirectionSet`.
inline constexpr int32_t SideTop = 1;
inline constexpr int32_t SideLeft = 2;
inline constexpr int32_t SideBottom = 4;
inline constexpr int32_t SideRight = 8;

// Bits of `bouncebounds` and `collidebounds` that stand for the map.
inline constexpr int32_t MapBoundsBit = static_cast<int32_t>(0x80000000u);
inline constexpr int32_t MapCodesBit = 0x40000000;

// What the bound map reads as outside its cells: code 255 with all four sides.
inline constexpr int32_t OutsideCell = 0xff0f;

// Result codes of the runtime's entry points.
inline constexpr int32_t ResultOk = 0;
inline constexpr int32_t ResultNoDevice = -2;
inline constexpr int32_t ResultBadBitmapId = -3;
inline constexpr int32_t ResultBadLayerId = -5;
inline constexpr int32_t ResultNotFound = -6;

// Key codes the game receives.
inline constexpr int32_t KeyBackspace = 8;
inline constexpr int32_t KeyEnter = 10;
inline constexpr int32_t KeyEscape = 11;
inline constexpr int32_t KeyLeft = 12;
inline constexpr int32_t KeyRight = 13;
inline constexpr int32_t KeyUp = 14;
inline constexpr int32_t KeyDown = 15;
inline constexpr int32_t KeyHome = 16;
inline constexpr int32_t KeyEnd = 17;
inline constexpr int32_t KeyF1 = 20;  // KeyF1 .. KeyF12 are 20 .. 31
inline constexpr int32_t KeySpace = 32;

}  // namespace vesk

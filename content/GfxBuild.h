// Small helpers for writing the picture catalogue as plain tables.
#pragma once

#include <cstdint>
#include <string>

#include "engine/StdGameDef.h"

namespace vesk::gfx {

// The `loop` flag of a `Sprite`, spelled out where a sprite is defined.
inline constexpr bool Loops = true;
inline constexpr bool PlaysOnce = false;

// A picture of dimx x dimy units of w x h pixels whose top-left pixel holds
// the transparent colour, as nearly every picture of the game has it.
inline GameBitmap keyedAtOrigin(std::string name, int32_t w, int32_t h, int32_t dimx,
                                int32_t dimy) {
  return GameBitmap{std::move(name), Size{w, h}, dimx, dimy, Point2{0, 0}};
}

}  // namespace vesk::gfx

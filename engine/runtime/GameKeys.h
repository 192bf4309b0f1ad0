// The game's key codes for the virtual keys of key messages.
#pragma once

#include <cstdint>

namespace vesk {

// Game key codes are 0..127; 0 means "not a game key".
inline constexpr int32_t GameKeyCount = 128;

// The game key of a virtual key; 0 when it is not a game key.
int32_t MapGameKey(int32_t virtualKey);

}  // namespace vesk

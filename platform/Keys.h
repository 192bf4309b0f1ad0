// Keys: SDL key codes to the virtual-key numbers the game window knows.
#pragma once

#include <cstdint>

namespace vesk {

// Virtual-key numbers the game's key table names.
inline constexpr int32_t VkBack = 8;
inline constexpr int32_t VkTab = 9;
inline constexpr int32_t VkReturn = 13;
inline constexpr int32_t VkEscape = 27;
inline constexpr int32_t VkSpace = 32;
inline constexpr int32_t VkEnd = 35;
inline constexpr int32_t VkHome = 36;
inline constexpr int32_t VkLeft = 37;
inline constexpr int32_t VkUp = 38;
inline constexpr int32_t VkRight = 39;
inline constexpr int32_t VkDown = 40;
inline constexpr int32_t VkF1 = 112;

// The virtual key of an SDL key code (SDL_Keycode); 0 for keys that have none.
int32_t VirtualKeyFromSdl(int32_t sdlKeycode);

}  // namespace vesk

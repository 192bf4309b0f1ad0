/*
 * SDL key codes become virtual keys by offset for letters, digits, function keys and keypad 1 to
 * 9, through a fixed table for the rest, and 0 otherwise.
 */
#include "platform/Keys.h"

#include <SDL_keycode.h>

#include <array>
#include <utility>

namespace vesk {

int32_t VirtualKeyFromSdl(int32_t k) {
  // SDL letter codes are the lower-case characters, so SDLK_c (99) gives 99 - 97 + 65 = 67, 'C'.
  if (k >= SDLK_a && k <= SDLK_z) return k - SDLK_a + 'A';
  if (k >= SDLK_0 && k <= SDLK_9) return k;  // '0'..'9' are their own virtual keys
  // F1 to F12 run in order, so F5 gives VkF1 + 4 = 116.
  if (k >= SDLK_F1 && k <= SDLK_F12) return VkF1 + (k - SDLK_F1);
  // Keypad 0 lies outside this range and comes from the table as 96.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 97 + (k - SDLK_KP_1);
  // Both shifts give 16 and both controls 17, and keypad Enter shares VkReturn.
  static constexpr std::array<std::pair<int32_t, int32_t>, 42> table{{
      {SDLK_BACKSPACE, VkBack},  {SDLK_TAB, VkTab},        {SDLK_RETURN, VkReturn},
      {SDLK_KP_ENTER, VkReturn}, {SDLK_PAUSE, 19},         {SDLK_CAPSLOCK, 20},
      {SDLK_ESCAPE, VkEscape},   {SDLK_SPACE, VkSpace},    {SDLK_PAGEUP, 33},
      {SDLK_PAGEDOWN, 34},       {SDLK_END, VkEnd},        {SDLK_HOME, VkHome},
      {SDLK_LEFT, VkLeft},       {SDLK_UP, VkUp},          {SDLK_RIGHT, VkRight},
      {SDLK_DOWN, VkDown},       {SDLK_PRINTSCREEN, 44},   {SDLK_INSERT, 45},
      {SDLK_DELETE, 46},         {SDLK_LSHIFT, 16},        {SDLK_RSHIFT, 16},
      {SDLK_LCTRL, 17},          {SDLK_RCTRL, 17},         {SDLK_KP_0, 96},
      {SDLK_KP_MULTIPLY, 106},   {SDLK_KP_PLUS, 107},      {SDLK_KP_MINUS, 109},
      {SDLK_KP_PERIOD, 110},     {SDLK_KP_DIVIDE, 111},    {SDLK_NUMLOCKCLEAR, 144},
      {SDLK_SCROLLLOCK, 145},    {SDLK_SEMICOLON, 186},    {SDLK_EQUALS, 187},
      {SDLK_COMMA, 188},         {SDLK_MINUS, 189},        {SDLK_PERIOD, 190},
      {SDLK_SLASH, 191},         {SDLK_BACKQUOTE, 192},    {SDLK_LEFTBRACKET, 219},
      {SDLK_BACKSLASH, 220},     {SDLK_RIGHTBRACKET, 221}, {SDLK_QUOTE, 222},
  }};
  for (const auto& [sdl, vk] : table)
    if (sdl == k) return vk;
  // A code in no range and not in the table, such as a keypad equals sign.
  return 0;
}

}  // namespace vesk

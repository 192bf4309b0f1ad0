/*
 * Checks that SDL key codes become the program's virtual-key numbers. Digits and letters map to
 * their upper-case ASCII codes, both Enter keys map to 13, and left and right Shift or Ctrl share
 * one number each. Keys with no number, such as left Alt and F13, map to 0.
 */
#include "platform/Keys.h"

#include <SDL_keycode.h>
#include <gtest/gtest.h>

namespace vesk::test {
namespace {

TEST(VirtualKeyFromSdl, SdlKeysBecomeTheirVirtualKeys) {
  const std::pair<int32_t, int32_t> cases[] = {
      {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},     {SDLK_RETURN, 13},     {SDLK_KP_ENTER, 13},
      {SDLK_ESCAPE, 27},   {SDLK_SPACE, 32},  {SDLK_PAGEUP, 33},     {SDLK_PAGEDOWN, 34},
      {SDLK_END, 35},      {SDLK_HOME, 36},   {SDLK_LEFT, 37},       {SDLK_UP, 38},
      {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},   {SDLK_INSERT, 45},     {SDLK_DELETE, 46},
      {SDLK_0, 48},        {SDLK_9, 57},      {SDLK_a, 65},          {SDLK_z, 90},
      {SDLK_KP_0, 96},     {SDLK_KP_9, 105},  {SDLK_KP_DIVIDE, 111}, {SDLK_F1, 112},
      {SDLK_F12, 123},     {SDLK_LSHIFT, 16}, {SDLK_RCTRL, 17},      {SDLK_SEMICOLON, 186},
      {SDLK_QUOTE, 222},   {SDLK_LALT, 0},    {SDLK_F13, 0},
  };
  for (const auto& [sdl, vk] : cases) EXPECT_EQ(VirtualKeyFromSdl(sdl), vk) << sdl;
}

}  // namespace
}  // namespace vesk::test

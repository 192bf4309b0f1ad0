// What the end-to-end tests share: their music, the right key held from frame
// 20 to frame 60 through SDL's queue, and the look of the "Lives 3" text.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Surface16.h"
#include "tests/platform/Fixtures.h"

namespace vesk::test {

// The object types of the hero and a walking enemy in the end-to-end levels.
inline constexpr int32_t Hero = 16, Walker = 17;

// One quiet note (velocity 8) of about a second: music that barely adds to the sample's level.
inline Bytes QuietMidi() {
  return MakeSmf(0, 96,
                 {Join({{0x00, 0x90, 60, 8}, VarLen(192), {0x80, 60, 0, 0x00}, EndOfTrack})});
}

inline void PushKey(uint32_t type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

// Called once a frame with the frame's number: the right key goes down at
// frame 20 and up at frame 60.
inline void HoldRightKeyFrom20To60(int32_t frame) {
  if (frame == 20) PushKey(SDL_KEYDOWN, SDLK_RIGHT);
  if (frame == 60) PushKey(SDL_KEYUP, SDLK_RIGHT);
}

// Where the hero, starting in column 3 of 20-pixel blocks and moving 2 pixels
// a frame while the key is held, stands when the key comes up.
inline constexpr int32_t HeroXAtKeyUp = 3 * 20 + 2 * 40;

// Whether white "Lives 3" text in 14-point Arial shows at (4, 4).
inline bool LivesTextShows(const Surface16& picture) {
  int32_t white = 0;
  for (int32_t y = 4; y < 18; ++y)
    for (int32_t x = 4; x < 60; ++x) white += picture.at(x, y) == 0xFFFF;
  return white > 20;
}

}  // namespace vesk::test

// Where a picture goes in a window: scaled by the largest whole number that
// fits (at least 1), centred, and clipped to the window where even 1 does not
// fit. The window's rectangles around it are its borders.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Surface16.h"

namespace vesk {

struct Placement {
  int32_t scale = 1;
  Rect picture;  // the whole scaled picture; reaches past a window too small for it
  Rect visible;  // what of it lies inside the window (empty for an empty window)
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The picture of pictureWidth x pictureHeight in a window of windowWidth x
// windowHeight. Centred as SDL centres a logical size at a whole-number
// scale: the spare pixels halved, rounded toward zero.
Placement PlacePicture(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth,
                       int32_t pictureHeight);

// The window's rectangles outside `visible`, which lies inside the window: the
// bands above and below across the whole width, then those left and right
// beside it. Empty rectangles where a side has none.
std::array<Rect, 4> BordersAround(const Rect& visible, int32_t windowWidth, int32_t windowHeight);

}  // namespace vesk

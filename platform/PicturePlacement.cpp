/*
 * Places a picture in a window and finds the window's borders around it: PlacePicture gives the
 * scale, the centred picture and its clipped visible part, and BordersAround then turns that
 * visible part into up to four bands.
 */
#include "platform/PicturePlacement.h"

#include <algorithm>

namespace vesk {

Placement PlacePicture(int32_t windowWidth, int32_t windowHeight, int32_t pictureWidth,
                       int32_t pictureHeight) {
  Placement p;
  if (pictureWidth <= 0 || pictureHeight <= 0) return p;
  const int32_t w = std::max(windowWidth, 0);
  const int32_t h = std::max(windowHeight, 0);
  // For an 800x500 window and a 320x200 picture, min(2, 2) gives a scale of 2; a window smaller
  // than the picture gives 0, which is raised to 1.
  p.scale = std::max(1, std::min(w / pictureWidth, h / pictureHeight));
  const int32_t scaledWidth = pictureWidth * p.scale;
  const int32_t scaledHeight = pictureHeight * p.scale;
  // This is negative where the picture overflows the window, so the picture reaches past both
  // edges by about the same amount.
  const int32_t left = (w - scaledWidth) / 2;
  const int32_t top = (h - scaledHeight) / 2;
  p.picture = {left, top, left + scaledWidth, top + scaledHeight};
  p.visible = Intersect(p.picture, Rect{0, 0, w, h});
  return p;
}

std::array<Rect, 4> BordersAround(const Rect& visible, int32_t windowWidth, int32_t windowHeight) {
  if (visible.empty()) return {Rect{0, 0, windowWidth, windowHeight}, Rect{}, Rect{}, Rect{}};
  std::array<Rect, 4> borders = {
      Rect{0, 0, windowWidth, visible.top},
      Rect{0, visible.bottom, windowWidth, windowHeight},
      Rect{0, visible.top, visible.left, visible.bottom},
      Rect{visible.right, visible.top, windowWidth, visible.bottom},
  };
  for (Rect& r : borders)
    if (r.empty()) r = {};
  return borders;
}

}  // namespace vesk

// Our own blitter on RGB565 surfaces: the plain keyed copy that draws nearly
// every tile and sprite, and the blit with effects (mirroring, quarter
// rotations, stretching) for the rest. Both clip to the destination surface
// and refuse a source rectangle that does not lie on the source surface.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/Surface16.h"

namespace vesk {

// A source colour key: source pixels of this value are not copied.
using ColourKey = std::optional<uint16_t>;

struct BlitEffects {
  bool mirrorLeftRight = false;
  bool mirrorUpDown = false;
  // Counter-clockwise quarter turns of the source: 0 none, 1 = 90, 2 = 180, 3 = 270 degrees.
  int32_t quarterTurns = 0;
};

// Copies srcRect unscaled with its top-left corner at (x, y) of dst, which is
// another surface than src. False (and nothing drawn) when srcRect does not
// lie on src.
bool BlitFast(Surface16& dst, int32_t x, int32_t y, const Surface16& src, const Rect& srcRect,
              ColourKey key);

// Fills dstRect with srcRect, turned, mirrored and stretched (nearest pixel).
// Clipping to dst keeps the mapping of the whole rectangles, so the pixels that
// show are exactly those of the unclipped blit that lie on dst.
// False (and nothing drawn) when srcRect does not lie on src or is empty.
bool BlitWithEffects(Surface16& dst, const Rect& dstRect, const Surface16& src, const Rect& srcRect,
                     const BlitEffects& effects, ColourKey key);

// Stretches the whole of src onto the whole of dst (no key, no effects).
void StretchWhole(Surface16& dst, const Surface16& src);

}  // namespace vesk

// The game's picture in a window's own framebuffer: each picture pixel turned
// into the framebuffer's format once and copied into a block of scale x scale
// pixels, centred. Only the picture's rectangle is written each frame; the borders
// around it are cleared only when they may have changed.
#pragma once

#include <cstdint>

#include "platform/PicturePlacement.h"
#include "platform/PixelTable.h"
#include "platform/Surface16.h"

namespace vesk {

// A framebuffer as a window surface holds it: rows `pitch` bytes apart, each
// pixel `bytesPerPixel` bytes (1 to 4) in the machine's byte order.
struct Framebuffer {
  void* pixels = nullptr;
  int32_t pitch = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t bytesPerPixel = 0;
};

// Writes what shows of the picture at `placement` (from PlacePicture for the
// framebuffer's size), each pixel looked up in `table` (made for the
// framebuffer's format) and repeated `placement.scale` times across and down.
void CopyScaled(const Surface16& picture, const PixelTable& table, const Placement& placement,
                const Framebuffer& target);

class FramebufferPresenter {
 public:
  // Copies the picture into the framebuffer, scaled by whole numbers and
  // centred. The borders are cleared to black first when the framebuffer's
  // size or the picture's place differ from the last present's, or forget()
  // came between. Returns the rectangle that changed, for the window to
  // show: what shows of the picture, or the whole framebuffer where the
  // borders were cleared. Nothing is written (and an empty rectangle
  // returned) where the table is not made for the framebuffer's pixel size.
  Rect present(const Surface16& picture, const PixelTable& table, const Framebuffer& target);

  // The window's contents may have been lost (it was exposed, or its
  // framebuffer made anew): the next present clears the borders again.
  void forget() { cleared_ = false; }

 private:
  bool cleared_ = false;
  int32_t width_ = 0;
  int32_t height_ = 0;
  Placement placement_;
};

}  // namespace vesk

// The frame loop's fills and presents on the display.
#include "engine/runtime/DeviceBackend.h"

namespace vesk {

void DeviceBackend::FillGameArea(int32_t colour) {
  display_.FillGameArea(Rgb565FromColorRef(static_cast<uint32_t>(colour)));
}

void DeviceBackend::FlipDisplay() { display_.Flip(); }

void DeviceBackend::PresentRect(const GameRect& rect) { display_.PresentRect(rect); }

void DeviceBackend::FillRectBlack(bool front, const GameRect& rect) {
  display_.FillRectBlack(front, rect);
}

void DeviceBackend::ClearFrontSurface() { display_.ClearFrontSurface(); }

}  // namespace vesk

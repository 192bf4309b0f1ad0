// Text over the game: one formatted line in a font of the asked family and
// cell height, placed by its alignment bits, with an optional shadow drawn
// first, clipped to the game area.
#include <climits>
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"
#include "platform/TextFormat.h"

namespace vesk {

// Bit 4 moves x to the middle of the area and bit 1 centres the text on it; bits 8 and 2 do the
// same for y. A negative result counts back from the far edge unless the text starts with a blank.
// Example: width 320, tw 40, x -10 gives 270.
TextPlace PlaceText(int32_t x, int32_t y, int32_t alignment, int32_t tw, int32_t th, int32_t width,
                    int32_t height, bool startsWithBlank) {
  int64_t px = x;
  int64_t py = y;
  if (alignment & 4) px += width / 2;
  if (alignment & 1) px -= tw / 2;
  if (px < 0 && !startsWithBlank) px += int64_t{width} - tw;
  if (alignment & 8) py += height / 2;
  if (alignment & 2) py -= th / 2;
  if (py < 0 && !startsWithBlank) py += int64_t{height} - th;
  return {sat32(px), sat32(py)};
}

// Each colour keeps only its low byte, so 300 becomes 44. The result is always ResultOk; whether
// anything is drawn is settled in DrawText.
WinResult Runtime::WinDrawGameText(int32_t x, int32_t y, const CountedString& format, int32_t value,
                                   int32_t red, int32_t green, int32_t blue,
                                   const CountedString& fontname, int32_t height, int32_t bold,
                                   int32_t italic, int32_t shadow, int32_t shadowdx,
                                   int32_t shadowdy, int32_t shadowred, int32_t shadowgreen,
                                   int32_t shadowblue, int32_t alignment, int32_t toolbox) {
  const auto byte = [](int32_t v) { return static_cast<uint8_t>(v & 0xFF); };
  devices_->DrawText({x,
                      y,
                      TextOf(format),
                      value,
                      {byte(red), byte(green), byte(blue)},
                      TextOf(fontname),
                      height,
                      bold != 0,
                      italic != 0,
                      shadow != 0,
                      shadowdx,
                      shadowdy,
                      {byte(shadowred), byte(shadowgreen), byte(shadowblue)},
                      alignment});
  return {ResultOk, toolbox};
}

void DeviceBackend::DrawText(const TextItem& item) {
  if (!display_.ready()) return;
  // A value of INT_MIN means the format gets no value at all.
  const FormattedText text =
      FormatGameText(item.format, item.value == INT_MIN ? std::nullopt : std::optional(item.value));
  if (!text.ok()) {
    // Said once per format: the same text item comes every frame.
    if (reportedFormats_.insert(item.format).second)
      warning(text.error + "; the text is not drawn");
    return;
  }
  // A font is made on every call; when none can be made, nothing is drawn and nothing is said.
  std::unique_ptr<TextFont> font =
      platform_.fonts.create(item.fontname, item.height, item.bold, item.italic);
  if (!font) return;
  const TextSize size = font->measure(text.text);
  const bool blank = !text.text.empty() && text.text[0] == ' ';
  const TextPlace at =
      PlaceText(item.x, item.y, item.alignment, size.width, size.height, width_, height_, blank);
  // The placed position is relative to the game area, so its origin is added and drawing is
  // clipped to it. The shadow goes first so the text covers it.
  const Rect clip = display_.gamearea();
  const int64_t left = int64_t{at.x} + display_.gameareax();
  const int64_t top = int64_t{at.y} + display_.gameareay();
  if (item.shadow) {
    font->draw(display_.back(), clip, sat32(left + item.shadowdx), sat32(top + item.shadowdy),
               text.text, item.shadowcolour);
  }
  font->draw(display_.back(), clip, sat32(left), sat32(top), text.text, item.colour);
}

}  // namespace vesk

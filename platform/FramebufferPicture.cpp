#include "platform/FramebufferPicture.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

namespace vesk {
namespace {

// A pixel of three bytes, as SDL keeps one: the value's bytes in the machine's order.
struct Pixel24 {
  uint8_t bytes[3];
};

template <typename Pixel>
Pixel Stored(uint32_t value) {
  if constexpr (std::is_same_v<Pixel, Pixel24>) {
    const auto byte = [value](int shift) { return static_cast<uint8_t>(value >> shift); };
    if constexpr (std::endian::native == std::endian::little)
      return {{byte(0), byte(8), byte(16)}};
    else
      return {{byte(16), byte(8), byte(0)}};
  } else {
    return static_cast<Pixel>(value);
  }
}

template <typename Pixel>
Pixel* RowOf(const Framebuffer& target, int32_t y) {
  return reinterpret_cast<Pixel*>(static_cast<uint8_t*>(target.pixels) +
                                  static_cast<ptrdiff_t>(y) * target.pitch);
}

template <typename Pixel>
void FillAs(const Framebuffer& target, const Rect& r, uint32_t value) {
  const Pixel pixel = Stored<Pixel>(value);
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::fill(RowOf<Pixel>(target, y) + r.left, RowOf<Pixel>(target, y) + r.right, pixel);
}

// One row of the scaled picture, from `from` pixels into it, `width` pixels long.
template <typename Pixel>
void ScaleRow(const uint16_t* source, const PixelTable& table, int32_t scale, int32_t from,
              int32_t width, Pixel* out) {
  const uint16_t* pixel = source + from / scale;
  int32_t run = scale - from % scale;  // the first source pixel may be cut
  for (Pixel* const end = out + width; out < end; run = scale) {
    const int32_t n = std::min<int32_t>(run, static_cast<int32_t>(end - out));
    std::fill_n(out, n, Stored<Pixel>(table[*pixel++]));
    out += n;
  }
}

// The same for a whole row at a scale known when compiled, which the
// compiler unrolls: at scales up to 4 it makes the row in a third of the
// loop's time; at larger scales the copies down each block take most of it.
template <typename Pixel, int32_t Scale>
void ScaleWholeRow(const uint16_t* source, int32_t count, const PixelTable& table, Pixel* out) {
  for (const uint16_t* const end = source + count; source < end; ++source, out += Scale) {
    const Pixel value = Stored<Pixel>(table[*source]);
    for (int32_t k = 0; k < Scale; ++k) out[k] = value;
  }
}

template <typename Pixel>
void ScaleRowFast(const uint16_t* source, int32_t sourceWidth, const PixelTable& table,
                  int32_t scale, int32_t from, int32_t width, Pixel* out) {
  if (from == 0 && width == sourceWidth * scale) {
    switch (scale) {
      case 1: return ScaleWholeRow<Pixel, 1>(source, sourceWidth, table, out);
      case 2: return ScaleWholeRow<Pixel, 2>(source, sourceWidth, table, out);
      case 3: return ScaleWholeRow<Pixel, 3>(source, sourceWidth, table, out);
      case 4: return ScaleWholeRow<Pixel, 4>(source, sourceWidth, table, out);
      default: break;
    }
  }
  ScaleRow(source, table, scale, from, width, out);
}

// Each row of blocks is made once, then copied down the rest of its height.
template <typename Pixel>
void CopyScaledAs(const Surface16& picture, const PixelTable& table, const Placement& p,
                  const Framebuffer& target) {
  const Rect& v = p.visible;
  const int32_t from = v.left - p.picture.left;
  const size_t bytes = static_cast<size_t>(v.width()) * sizeof(Pixel);
  for (int32_t y = v.top; y < v.bottom;) {
    const int32_t inPicture = y - p.picture.top;
    const int32_t rows = std::min(p.scale - inPicture % p.scale, v.bottom - y);
    Pixel* first = RowOf<Pixel>(target, y) + v.left;
    ScaleRowFast(picture.row(inPicture / p.scale), picture.width(), table, p.scale, from, v.width(),
                 first);
    for (int32_t r = 1; r < rows; ++r)
      std::memcpy(RowOf<Pixel>(target, y + r) + v.left, first, bytes);
    y += rows;
  }
}

// Calls `f` with a null pointer of the framebuffer's pixel type; false for a
// pixel size it has none for.
template <typename F>
bool WithPixelType(int32_t bytesPerPixel, F&& f) {
  switch (bytesPerPixel) {
    case 1: f(static_cast<uint8_t*>(nullptr)); return true;
    case 2: f(static_cast<uint16_t*>(nullptr)); return true;
    case 3: f(static_cast<Pixel24*>(nullptr)); return true;
    case 4: f(static_cast<uint32_t*>(nullptr)); return true;
    default: return false;
  }
}

bool Writable(const Framebuffer& target) {
  return target.pixels != nullptr && target.width > 0 && target.height > 0 &&
         target.pitch >= target.width * target.bytesPerPixel;
}

// Fills the rectangle, clipped to the framebuffer, with a pixel value of its format.
void FillRect(const Framebuffer& target, const Rect& rect, uint32_t value) {
  if (!Writable(target)) return;
  const Rect r = Intersect(rect, Rect{0, 0, target.width, target.height});
  WithPixelType(target.bytesPerPixel,
                [&]<typename Pixel>(Pixel*) { FillAs<Pixel>(target, r, value); });
}

}  // namespace

void CopyScaled(const Surface16& picture, const PixelTable& table, const Placement& placement,
                const Framebuffer& target) {
  const Rect bounds{0, 0, target.width, target.height};
  const Rect inPicture{placement.picture.left, placement.picture.top,
                       placement.picture.left + picture.width() * placement.scale,
                       placement.picture.top + picture.height() * placement.scale};
  // Never outside the framebuffer, nor past the picture, whatever the placement says.
  if (!Writable(target) || table.bytesPerPixel() != target.bytesPerPixel || placement.scale < 1 ||
      placement.visible.empty() || !(Intersect(placement.visible, bounds) == placement.visible) ||
      !(Intersect(placement.visible, inPicture) == placement.visible))
    return;
  WithPixelType(target.bytesPerPixel, [&]<typename Pixel>(Pixel*) {
    CopyScaledAs<Pixel>(picture, table, placement, target);
  });
}

Rect FramebufferPresenter::present(const Surface16& picture, const PixelTable& table,
                                   const Framebuffer& target) {
  if (!Writable(target) || table.bytesPerPixel() != target.bytesPerPixel) return {};
  const Placement placement =
      PlacePicture(target.width, target.height, picture.width(), picture.height());
  const bool clear =
      !cleared_ || target.width != width_ || target.height != height_ || !(placement == placement_);
  if (clear) {
    for (const Rect& border : BordersAround(placement.visible, target.width, target.height))
      FillRect(target, border, table[0]);
    cleared_ = true;
    width_ = target.width;
    height_ = target.height;
    placement_ = placement;
  }
  CopyScaled(picture, table, placement, target);
  return clear ? Rect{0, 0, target.width, target.height} : placement.visible;
}

}  // namespace vesk

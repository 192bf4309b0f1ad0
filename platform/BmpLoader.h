// Windows bitmaps of any depth, decoded to RGB565.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/Surface16.h"

namespace vesk {

struct BmpResult {
  std::optional<Surface16> picture;
  std::string error;  // empty on success; names the file and the fault otherwise
};

// Pictures wider or taller than this, or of more pixels than that, are
// refused (the game's largest is 320 x 256). With them a picture and what it
// is decoded through stay within 24 MB, and a decode within milliseconds.
inline constexpr int32_t MaxBmpSide = 4096;
inline constexpr int64_t MaxBmpPixels = 4 * 1024 * 1024;

// Decodes a BMP file image (with its 14-byte "BM" header) or a bare DIB
// (starting with the information header, as resources hold them). Every
// header kind is checked against the bytes at hand, with the width and
// height the decoder reads, before anything is allocated; the bytes are
// never copied. The name labels the error: give the path of a file read
// from disk.
BmpResult LoadBmp(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace vesk

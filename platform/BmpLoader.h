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

// Pictures wider or taller than this are refused (no game bitmap comes near).
inline constexpr int32_t MaxBmpSide = 4096;

// Decodes a BMP file image (with its 14-byte "BM" header) or a bare DIB
// (starting with the information header, as resources hold them). The name
// only labels the error.
BmpResult LoadBmp(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace vesk

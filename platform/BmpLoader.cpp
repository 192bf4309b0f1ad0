#include "platform/BmpLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <memory>
#include <vector>

namespace vesk {
namespace {

uint32_t Le32(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
         static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Le16(std::span<const uint8_t> b, size_t at) {
  return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

BmpResult Fail(std::string_view name, const std::string& what) {
  return {std::nullopt, "bitmap \"" + std::string(name) + "\": " + what};
}

// Checks the headers before SDL sees them, so a broken file gets a message of
// ours and can never ask for an absurd amount of memory.
std::string CheckHeaders(std::span<const uint8_t> file) {
  if (file.size() < 14 + 12 || file[0] != 'B' || file[1] != 'M') return "not a BMP file";
  const uint32_t headerSize = Le32(file, 14);
  if (headerSize < 12 || headerSize > file.size() - 14) return "information header runs past the end";
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bits = 0;
  if (headerSize == 12) {
    width = Le16(file, 18);
    height = static_cast<int16_t>(Le16(file, 20));
    bits = Le16(file, 24);
  } else {
    if (headerSize < 16) return "information header too short";
    width = static_cast<int32_t>(Le32(file, 18));
    height = static_cast<int32_t>(Le32(file, 22));
    bits = Le16(file, 28);
  }
  if (height < 0) height = -height;
  if (width <= 0 || height <= 0) return "no pixels";
  if (width > MaxBmpSide || height > MaxBmpSide) return "picture too large";
  if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    return "unsupported bit depth " + std::to_string(bits);
  const uint32_t offset = Le32(file, 10);
  if (offset >= file.size()) return "pixel data starts past the end";
  const uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
  if (headerSize >= 40 && Le32(file, 30) == 0 && offset + stride * static_cast<uint64_t>(height) > file.size())
    return "pixel data runs past the end";
  return {};
}

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

}  // namespace

BmpResult LoadBmp(std::span<const uint8_t> bytes, std::string_view name) {
  // A bare DIB gets the file header it lacks.
  std::vector<uint8_t> withHeader;
  std::span<const uint8_t> file = bytes;
  if (bytes.size() >= 4 && !(bytes[0] == 'B' && bytes[1] == 'M')) {
    const uint32_t headerSize = Le32(bytes, 0);
    if (headerSize >= 12 && headerSize <= bytes.size()) {
      uint32_t colours = 0;
      if (headerSize >= 40) {
        const uint32_t bits = Le16(bytes, 14);
        const uint32_t used = Le32(bytes, 32);
        const uint32_t compression = Le32(bytes, 16);
        if (bits <= 8) colours = used != 0 ? std::min<uint32_t>(used, 256) : (1u << bits);
        if (compression == 3 && headerSize == 40) colours = 3;  // the three channel masks
      } else if (headerSize == 12) {
        const uint32_t bits = Le16(bytes, 10);
        if (bits <= 8) colours = 1u << bits;
      }
      const uint32_t entry = headerSize == 12 ? 3 : 4;
      const uint64_t offset = 14 + static_cast<uint64_t>(headerSize) + colours * entry;
      const uint64_t total = 14 + static_cast<uint64_t>(bytes.size());
      if (total <= 0xFFFFFFFFu) {
        withHeader.reserve(static_cast<size_t>(total));
        const uint8_t head[14] = {'B', 'M',
                                  static_cast<uint8_t>(total), static_cast<uint8_t>(total >> 8),
                                  static_cast<uint8_t>(total >> 16), static_cast<uint8_t>(total >> 24),
                                  0, 0, 0, 0,
                                  static_cast<uint8_t>(offset), static_cast<uint8_t>(offset >> 8),
                                  static_cast<uint8_t>(offset >> 16), static_cast<uint8_t>(offset >> 24)};
        withHeader.insert(withHeader.end(), head, head + 14);
        withHeader.insert(withHeader.end(), bytes.begin(), bytes.end());
        file = withHeader;
      }
    }
  }
  if (const std::string fault = CheckHeaders(file); !fault.empty()) return Fail(name, fault);

  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  if (rw == nullptr) return Fail(name, SDL_GetError());
  SurfacePtr loaded(SDL_LoadBMP_RW(rw, 1));
  if (!loaded) return Fail(name, std::string("cannot be decoded: ") + SDL_GetError());
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB565, 0));
  if (!converted) return Fail(name, std::string("cannot be converted: ") + SDL_GetError());

  Surface16 picture(converted->w, converted->h);
  if (SDL_LockSurface(converted.get()) != 0) return Fail(name, SDL_GetError());
  for (int32_t y = 0; y < picture.height(); ++y) {
    const auto* from = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(converted->pixels) +
                                                         static_cast<ptrdiff_t>(y) * converted->pitch);
    std::copy(from, from + picture.width(), picture.row(y));
  }
  SDL_UnlockSurface(converted.get());
  return {std::move(picture), {}};
}

}  // namespace vesk

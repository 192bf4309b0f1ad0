// Little-endian integers read from bytes: the words of BMP and WAV headers and
// of the maps and pair lists that the engine packs for the runtime. `bytes` is
// anything indexed by position (a span, a vector, a pointer); the caller makes
// sure the bytes from `at` on are there.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vesk {

template <class Bytes>
constexpr uint16_t ReadLe16(const Bytes& bytes, size_t at) {
  return static_cast<uint16_t>(static_cast<uint16_t>(bytes[at]) |
                               static_cast<uint16_t>(static_cast<uint16_t>(bytes[at + 1]) << 8));
}

template <class Bytes>
constexpr uint32_t ReadLe32(const Bytes& bytes, size_t at) {
  return static_cast<uint32_t>(ReadLe16(bytes, at)) | static_cast<uint32_t>(ReadLe16(bytes, at + 2))
                                                          << 16;
}

}  // namespace vesk

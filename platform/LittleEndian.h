// Little-endian integers read from bytes and appended to them: the words of
// BMP and WAV headers and of the maps and pair lists that the engine packs for
// the runtime. To read, `bytes` is anything indexed by position (a span, a
// vector, a pointer) and the caller makes sure the bytes from `at` on are
// there; to write, `out` is anything that takes `push_back` of a byte.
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

template <class Out>
void AppendLe16(Out& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

template <class Out>
void AppendLe32(Out& out, uint32_t value) {
  AppendLe16(out, static_cast<uint16_t>(value));
  AppendLe16(out, static_cast<uint16_t>(value >> 16));
}

}  // namespace vesk

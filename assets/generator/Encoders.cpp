/*
 * Turns generated pictures and samples into file bytes. encodeBmp writes a BMP with an 8-bit
 * palette taken from kPalette, and encodeWav writes 16-bit mono PCM. Both use the little-endian
 * appenders, while putBE and putText are shared helpers for raw fields.
 */
#include "assets/generator/Encoders.h"

#include <cstring>

#include "platform/LittleEndian.h"

namespace vesk::gen {

// Writes the low `bytes` bytes of value, most significant first, and drops any higher bytes; for
// example, 0x1234 with 3 bytes gives 00 12 34.
void putBE(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// The terminating zero is not copied, so "BM" adds exactly two bytes.
void putText(Bytes& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

Bytes encodeBmp(const Image& image) {
  const uint32_t w = static_cast<uint32_t>(image.width()),
                 h = static_cast<uint32_t>(image.height());
  // BMP rows are padded to a multiple of 4 bytes: a width of 20 stays 20, and a width of 33
  // becomes 36.
  const uint32_t stride = (w + 3u) & ~3u;
  const uint32_t colours = static_cast<uint32_t>(kPalette.size());
  // 14-byte file header, 40-byte info header, then four bytes (blue, green, red, zero) for each
  // palette colour.
  const uint32_t offset = 14u + 40u + 4u * colours;
  Bytes out;
  out.reserve(offset + stride * h);
  putText(out, "BM");
  AppendLe32(out, offset + stride * h);
  AppendLe32(out, 0);
  AppendLe32(out, offset);
  AppendLe32(out, 40);  // BITMAPINFOHEADER
  AppendLe32(out, w);
  AppendLe32(out, h);
  AppendLe16(out, 1);  // planes
  AppendLe16(out, 8);  // bits per pixel
  AppendLe32(out, 0);  // BI_RGB
  AppendLe32(out, stride * h);
  AppendLe32(out, 2835);
  AppendLe32(out, 2835);
  AppendLe32(out, colours);
  AppendLe32(out, 0);
  for (const auto& c : kPalette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
  // A positive height in the header means bottom-up, so the last row goes first; padding bytes are
  // zero.
  for (int y = static_cast<int>(h) - 1; y >= 0; --y) {
    for (uint32_t x = 0; x < stride; ++x)
      out.push_back(x < w ? image.at(static_cast<int>(x), y) : uint8_t{0});
  }
  return out;
}

Bytes encodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  Bytes out;
  out.reserve(44 + dataBytes);
  putText(out, "RIFF");
  // The RIFF size counts everything after its own 8 bytes: the 44-byte header less 8, plus the
  // data.
  AppendLe32(out, 36 + dataBytes);
  putText(out, "WAVE");
  putText(out, "fmt ");
  AppendLe32(out, 16);
  AppendLe16(out, 1);  // PCM
  AppendLe16(out, 1);  // mono
  AppendLe32(out, sampleRate);
  // Byte rate and block align for one channel of 2-byte samples.
  AppendLe32(out, sampleRate * 2);
  AppendLe16(out, 2);
  AppendLe16(out, 16);
  putText(out, "data");
  AppendLe32(out, dataBytes);
  // Conversion to unsigned is modular, so each sample keeps its two's-complement bit pattern.
  for (int16_t s : samples) AppendLe16(out, static_cast<uint16_t>(s));
  return out;
}

}  // namespace vesk::gen

#include "assets/generator/Encoders.h"

#include <cstring>

namespace vesk::gen {

void putLE(Bytes& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putBE(Bytes& out, uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

void putText(Bytes& out, const char* text) {
  out.insert(out.end(), text, text + std::strlen(text));
}

Bytes encodeBmp(const Image& image) {
  const uint32_t w = static_cast<uint32_t>(image.width()),
                 h = static_cast<uint32_t>(image.height());
  const uint32_t stride = (w + 3u) & ~3u;
  const uint32_t colours = static_cast<uint32_t>(kPalette.size());
  const uint32_t offset = 14u + 40u + 4u * colours;
  Bytes out;
  out.reserve(offset + stride * h);
  putText(out, "BM");
  putLE(out, offset + stride * h, 4);
  putLE(out, 0, 4);
  putLE(out, offset, 4);
  putLE(out, 40, 4);  // BITMAPINFOHEADER
  putLE(out, w, 4);
  putLE(out, h, 4);
  putLE(out, 1, 2);  // planes
  putLE(out, 8, 2);  // bits per pixel
  putLE(out, 0, 4);  // BI_RGB
  putLE(out, stride * h, 4);
  putLE(out, 2835, 4);
  putLE(out, 2835, 4);
  putLE(out, colours, 4);
  putLE(out, 0, 4);
  for (const auto& c : kPalette) {
    out.push_back(c.b);
    out.push_back(c.g);
    out.push_back(c.r);
    out.push_back(0);
  }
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
  putLE(out, 36 + dataBytes, 4);
  putText(out, "WAVE");
  putText(out, "fmt ");
  putLE(out, 16, 4);
  putLE(out, 1, 2);  // PCM
  putLE(out, 1, 2);  // mono
  putLE(out, sampleRate, 4);
  putLE(out, sampleRate * 2, 4);
  putLE(out, 2, 2);
  putLE(out, 16, 2);
  putText(out, "data");
  putLE(out, dataBytes, 4);
  for (int16_t s : samples) putLE(out, static_cast<uint16_t>(s), 2);
  return out;
}

}  // namespace vesk::gen

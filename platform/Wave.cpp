#include "platform/Wave.h"

#include <cstring>

namespace vesk {
namespace {

uint32_t Le32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

WaveImage Fail(std::string_view name, const std::string& what) {
  WaveImage w;
  w.error = "sound \"" + std::string(name) + "\": " + what;
  return w;
}

}  // namespace

WaveImage ParseWave(std::span<const uint8_t> bytes, std::string_view name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return Fail(name, "not a RIFF WAVE file");
  const uint64_t declaredEnd = 8 + static_cast<uint64_t>(Le32(bytes.data() + 4));
  if (declaredEnd > bytes.size()) return Fail(name, "the RIFF size runs past the end of the file");
  const uint64_t end = declaredEnd;

  WaveImage wave;
  bool haveFormat = false;
  bool haveData = false;
  uint64_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* head = bytes.data() + at;
    const uint64_t size = Le32(head + 4);
    const uint64_t body = at + 8;
    const std::string id(reinterpret_cast<const char*>(head), 4);
    const bool isFormat = !haveFormat && id == "fmt ";
    const bool isData = !haveData && id == "data";
    if ((isFormat || isData) && body + size > end)
      return Fail(name, "chunk \"" + id + "\" runs past the end of the file");
    if (isFormat) {
      if (size < 16) return Fail(name, "\"fmt \" chunk of " + std::to_string(size) + " bytes is too short");
      const uint8_t* f = bytes.data() + body;
      wave.format = {Le16(f), Le16(f + 2), Le32(f + 4), Le32(f + 8), Le16(f + 12), Le16(f + 14)};
      haveFormat = true;
    } else if (isData) {
      wave.data = bytes.subspan(static_cast<size_t>(body), static_cast<size_t>(size));
      haveData = true;
    }
    if (haveFormat && haveData) break;
    at = body + ((size + 1) & ~uint64_t{1});
  }
  if (!haveFormat) return Fail(name, "no \"fmt \" chunk");
  if (!haveData) return Fail(name, "no \"data\" chunk");

  const WaveFormat& f = wave.format;
  if (f.formatTag != 1) return Fail(name, "format " + std::to_string(f.formatTag) + " is not PCM");
  if (f.bitsPerSample != 8 && f.bitsPerSample != 16)
    return Fail(name, std::to_string(f.bitsPerSample) + "-bit samples (only 8 and 16 play)");
  if (f.channels != 1 && f.channels != 2)
    return Fail(name, std::to_string(f.channels) + " channels (only 1 and 2 play)");
  if (f.samplesPerSec == 0) return Fail(name, "sample rate 0");
  const uint32_t frameBytes = f.channels * (f.bitsPerSample / 8u);
  if (wave.data.size() < frameBytes) return Fail(name, "no sample data");
  // A trailing part frame is not played.
  wave.data = wave.data.first(wave.data.size() - wave.data.size() % frameBytes);
  return wave;
}

}  // namespace vesk

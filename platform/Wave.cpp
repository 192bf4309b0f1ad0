#include "platform/Wave.h"

#include <cstdio>
#include <cstring>

#include "platform/LittleEndian.h"

namespace vesk {
namespace {

constexpr uint16_t FormatExtensible = 0xFFFE;
// A registered format's sub-format GUID is {tag}-0000-0010-8000-00AA00389B71:
// the tag in its first two bytes, then these.
constexpr uint8_t SubFormatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                       0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
constexpr const char* Takes = "the game plays 8- or 16-bit PCM";
constexpr const char* TakesPlain = "the game plays 8- or 16-bit PCM in the plain format";

// The common names of the format tags a WAV file is likely to carry.
std::string FormatName(uint16_t tag) {
  switch (tag) {
    case 0x0001: return "PCM";
    case 0x0002: return "Microsoft ADPCM";
    case 0x0003: return "IEEE float";
    case 0x0006: return "A-law";
    case 0x0007: return "mu-law";
    case 0x0011: return "IMA ADPCM";
    case 0x0031: return "GSM 6.10";
    case 0x0050: return "MPEG audio";
    case 0x0055: return "MPEG Layer 3 (MP3)";
    default: {
      char text[32];
      std::snprintf(text, sizeof text, "format 0x%04X", tag);
      return text;
    }
  }
}

// What the samples are, as a person would say it: "24-bit PCM",
// "32-bit IEEE float", "20-bit PCM in 24-bit samples".
std::string Describe(uint16_t tag, uint16_t bits, uint16_t validBits) {
  std::string text = std::to_string(validBits) + "-bit " + FormatName(tag);
  if (validBits != bits) text += " in " + std::to_string(bits) + "-bit samples";
  return text;
}

WaveImage WaveFault(std::string_view name, const std::string& what) {
  WaveImage w;
  w.error = "sound \"" + std::string(name) + "\": " + what;
  return w;
}

}  // namespace

WaveImage ParseWave(std::span<const uint8_t> bytes, std::string_view name) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
    return WaveFault(name, "not a RIFF WAVE file");
  const uint64_t declaredEnd = 8 + static_cast<uint64_t>(ReadLe32(bytes, 4));
  if (declaredEnd > bytes.size())
    return WaveFault(name, "the RIFF size runs past the end of the file");
  const uint64_t end = declaredEnd;

  WaveImage wave;
  bool haveFormat = false;
  bool haveData = false;
  uint64_t formatAt = 0;
  uint64_t formatSize = 0;
  uint64_t at = 12;
  while (at + 8 <= end) {
    const uint8_t* head = bytes.data() + at;
    const uint64_t size = ReadLe32(head, 4);
    const uint64_t body = at + 8;
    const std::string id(reinterpret_cast<const char*>(head), 4);
    const bool isFormat = !haveFormat && id == "fmt ";
    const bool isData = !haveData && id == "data";
    if ((isFormat || isData) && body + size > end)
      return WaveFault(name, "chunk \"" + id + "\" runs past the end of the file");
    if (isFormat) {
      if (size < 16)
        return WaveFault(name, "\"fmt \" chunk of " + std::to_string(size) + " bytes is too short");
      const uint8_t* f = bytes.data() + body;
      wave.format = {ReadLe16(f, 0), ReadLe16(f, 2),  ReadLe32(f, 4),
                     ReadLe32(f, 8), ReadLe16(f, 12), ReadLe16(f, 14)};
      formatAt = body;
      formatSize = size;
      haveFormat = true;
    } else if (isData) {
      wave.data = bytes.subspan(static_cast<size_t>(body), static_cast<size_t>(size));
      haveData = true;
    }
    if (haveFormat && haveData) break;
    at = body + ((size + 1) & ~uint64_t{1});
  }
  if (!haveFormat) return WaveFault(name, "no \"fmt \" chunk");
  if (!haveData) return WaveFault(name, "no \"data\" chunk");

  // A WAVE_FORMAT_EXTENSIBLE chunk names its real format in a sub-format
  // GUID whose first two bytes are the format tag, and may hold fewer valid
  // bits than its samples are wide. It is said as what it holds; the game
  // plays only the plain PCM format.
  const WaveFormat& f = wave.format;
  if (f.formatTag == FormatExtensible) {
    if (formatSize < 40)
      return WaveFault(name, "extensible format in a \"fmt \" chunk of " +
                                 std::to_string(formatSize) +
                                 " bytes, too short to say what it holds; " + TakesPlain);
    const uint8_t* x = bytes.data() + formatAt;
    if (std::memcmp(x + 26, SubFormatTail, sizeof SubFormatTail) != 0)
      return WaveFault(name,
                       "extensible format of an unregistered kind; " + std::string(TakesPlain));
    const uint16_t validBits = ReadLe16(x, 18) != 0 ? ReadLe16(x, 18) : f.bitsPerSample;
    return WaveFault(name, Describe(ReadLe16(x, 24), f.bitsPerSample, validBits) +
                               " in the extensible format; " + TakesPlain);
  }
  if (f.formatTag != 1 || (f.bitsPerSample != 8 && f.bitsPerSample != 16))
    return WaveFault(name, Describe(f.formatTag, f.bitsPerSample, f.bitsPerSample) + "; " + Takes);
  if (f.channels != 1 && f.channels != 2)
    return WaveFault(name, std::to_string(f.channels) + " channels; the game plays 1 or 2");
  if (f.samplesPerSec == 0) return WaveFault(name, "sample rate 0");
  const uint32_t frameBytes = f.channels * (f.bitsPerSample / 8u);
  if (wave.data.size() < frameBytes) return WaveFault(name, "no sample data");
  // A trailing part frame is not played.
  wave.data = wave.data.first(wave.data.size() - wave.data.size() % frameBytes);
  return wave;
}

}  // namespace vesk

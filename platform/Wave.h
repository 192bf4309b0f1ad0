// RIFF WAVE files: the format and the sample data, read strictly within the
// bytes of the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  friend bool operator==(const WaveFormat&, const WaveFormat&) = default;
};

struct WaveImage {
  WaveFormat format;
  std::span<const uint8_t> data;  // points into the parsed bytes
  std::string error;              // empty on success
  bool ok() const { return error.empty(); }
};

// Walks the chunks from byte 12 up to 8 + the RIFF size, padded to even
// lengths, and takes the first "fmt " and the first "data" chunk. Refuses a
// chunk that runs past the end of the file, a "fmt " chunk shorter than 16
// bytes, and anything but 8- or 16-bit PCM in one or two channels, saying
// what the file holds ("24-bit PCM", "32-bit IEEE float", "4-bit IMA
// ADPCM"; an extensible-format chunk by the format it names). Nothing is
// allocated or copied. The name labels the error: give the path of a file
// read from disk.
WaveImage ParseWave(std::span<const uint8_t> bytes, std::string_view name);

}  // namespace vesk

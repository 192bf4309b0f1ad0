// File encoders: 8-bit BMP pictures and 16-bit mono PCM WAV sounds.
#pragma once

#include <cstdint>
#include <vector>

#include "assets/generator/Image.h"

namespace vesk::gen {

using Bytes = std::vector<uint8_t>;

// A Windows 3 BMP with an 8-bit palette of the game's colours (bottom-up rows).
Bytes encodeBmp(const Image& image);

// A RIFF/WAVE file: "fmt " PCM, 16 bits, one channel, then "data".
Bytes encodeWav(const std::vector<int16_t>& samples, uint32_t sampleRate);

// Little- and big-endian appenders shared by the encoders.
void putBE(Bytes& out, uint32_t value, int bytes);
void putText(Bytes& out, const char* text);

}  // namespace vesk::gen

// Any bytes given to the wave parser: a sample inside the bytes, or a message.
#include <cstddef>
#include <cstdint>

#include "platform/Wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const vesk::WaveImage w = vesk::ParseWave({data, size}, "fuzz.wav");
  if (w.ok()) {
    // The sample lies within the bytes given and holds whole frames.
    if (w.data.data() < data || w.data.data() + w.data.size() > data + size) __builtin_trap();
    // Only 8- or 16-bit PCM in one or two channels is answered.
    if (w.format.formatTag != 1 || (w.format.bitsPerSample != 8 && w.format.bitsPerSample != 16) ||
        (w.format.channels != 1 && w.format.channels != 2))
      __builtin_trap();
    const size_t frame = w.format.channels * (w.format.bitsPerSample / 8u);
    if (frame == 0 || w.data.size() % frame != 0 || w.data.empty()) __builtin_trap();
  }
  return 0;
}

// Small files made in memory for the platform tests: bitmaps, waves, MIDI.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/LittleEndian.h"

namespace vesk::test {

using Bytes = std::vector<uint8_t>;

inline void Put16(Bytes& b, uint32_t v) { AppendLe16(b, static_cast<uint16_t>(v)); }
inline void Put32(Bytes& b, uint32_t v) { AppendLe32(b, v); }
inline void PutBe32(Bytes& b, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<uint8_t>(v >> s));
}
// The bytes with the little-endian word at `at` set to v: a size field patched.
inline Bytes WithLe32(Bytes b, size_t at, uint32_t v) {
  for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
  return b;
}
inline void PutTag(Bytes& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct Bgr {
  uint8_t b, g, r;
};

// A bottom-up BMP of 24 bits, or of 8 or 4 bits with the given palette where
// pixel(x, y) is the palette index. withFileHeader false gives a bare DIB.
inline Bytes MakeBmp(int32_t w, int32_t h, int bits, const std::function<uint32_t(int, int)>& pixel,
                     const std::vector<Bgr>& palette = {}, bool withFileHeader = true) {
  const uint32_t stride = ((static_cast<uint32_t>(w) * static_cast<uint32_t>(bits) + 31) / 32) * 4;
  const uint32_t colours = bits <= 8 ? static_cast<uint32_t>(palette.size()) : 0;
  const uint32_t offset = 14 + 40 + 4 * colours;
  Bytes b;
  if (withFileHeader) {
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + stride * static_cast<uint32_t>(h));
    Put32(b, 0);
    Put32(b, offset);
  }
  Put32(b, 40);
  Put32(b, static_cast<uint32_t>(w));
  Put32(b, static_cast<uint32_t>(h));
  Put16(b, 1);
  Put16(b, static_cast<uint32_t>(bits));
  Put32(b, 0);
  Put32(b, stride * static_cast<uint32_t>(h));
  Put32(b, 2835);
  Put32(b, 2835);
  Put32(b, colours);
  Put32(b, 0);
  for (const Bgr& c : palette) {
    b.push_back(c.b);
    b.push_back(c.g);
    b.push_back(c.r);
    b.push_back(0);
  }
  for (int32_t y = h - 1; y >= 0; --y) {
    Bytes row(stride, 0);
    for (int32_t x = 0; x < w; ++x) {
      const uint32_t v = pixel(x, y);
      if (bits == 24) {
        row[static_cast<size_t>(x) * 3] = static_cast<uint8_t>(v);
        row[static_cast<size_t>(x) * 3 + 1] = static_cast<uint8_t>(v >> 8);
        row[static_cast<size_t>(x) * 3 + 2] = static_cast<uint8_t>(v >> 16);
      } else if (bits == 8) {
        row[static_cast<size_t>(x)] = static_cast<uint8_t>(v);
      } else if (bits == 4) {
        row[static_cast<size_t>(x) / 2] |= static_cast<uint8_t>((v & 0xF) << ((x % 2) ? 0 : 4));
      }
    }
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// A BMP of any header kind with any field values, for crafting bad ones.
// headerSize 12 is OS/2's core header (16-bit sizes, as the decoder reads
// them unsigned); 40 and more are Windows' (signed 32-bit sizes, a negative
// height for rows stored top-down). Fields left unset are those of a good
// 4 x 4 picture of 24 bits; `pixelBytes` are the bytes after the headers.
struct Crafted {
  uint32_t headerSize = 40;
  int64_t width = 4;
  int64_t height = 4;
  uint32_t bits = 24;
  uint32_t compression = 0;
  std::optional<uint32_t> offset;  // where the pixels start; by default right after the headers
  Bytes pixelBytes = Bytes(48, 0x5A);
  bool fileHeader = true;

  Bytes make() const {
    Bytes info;
    Put32(info, headerSize);
    if (headerSize == 12) {
      Put16(info, static_cast<uint32_t>(width) & 0xFFFF);
      Put16(info, static_cast<uint32_t>(height) & 0xFFFF);
      Put16(info, 1);
      Put16(info, bits);
    } else {
      Put32(info, static_cast<uint32_t>(width));
      Put32(info, static_cast<uint32_t>(height));
      Put16(info, 1);
      Put16(info, bits);
      Put32(info, compression);
      for (int i = 0; i < 5; ++i) Put32(info, 0);
    }
    if (headerSize > info.size() && headerSize < 4096) info.resize(headerSize, 0);
    Bytes b;
    if (fileHeader) {
      b = {'B', 'M'};
      Put32(b, static_cast<uint32_t>(14 + info.size() + pixelBytes.size()));
      Put32(b, 0);
      Put32(b, offset.value_or(static_cast<uint32_t>(14 + info.size())));
    }
    b.insert(b.end(), info.begin(), info.end());
    b.insert(b.end(), pixelBytes.begin(), pixelBytes.end());
    return b;
  }
};

// A BMP with OS/2's 12-byte core header, whose sizes are unsigned 16-bit
// numbers, and `pixelBytes` zero bytes after it.
inline Bytes CoreBmp(uint16_t width, uint16_t height, uint16_t bits, size_t pixelBytes) {
  Crafted c;
  c.headerSize = 12;
  c.width = width;
  c.height = height;
  c.bits = bits;
  c.pixelBytes = Bytes(pixelBytes, 0);
  return c.make();
}

// A file that a loader must refuse, and what its message must say.
struct FileCase {
  const char* what;
  Bytes file;
  std::string says;
};

struct Chunk {
  std::string id;
  Bytes body;
  uint32_t declaredSize = UINT32_MAX;  // UINT32_MAX: the body's size
};

// "fmt " body of PCM (or another tag) with the usual derived fields.
inline Bytes FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                        size_t length = 16) {
  Bytes f;
  Put16(f, tag);
  Put16(f, channels);
  Put32(f, rate);
  Put32(f, rate * channels * bits / 8);
  Put16(f, static_cast<uint32_t>(channels * bits / 8));
  Put16(f, bits);
  f.resize(length, 0);
  return f;
}

// A RIFF WAVE of the chunks, each padded to even length; riffSize
// UINT32_MAX means the true size.
inline Bytes MakeWave(const std::vector<Chunk>& chunks, uint32_t riffSize = UINT32_MAX) {
  Bytes body;
  PutTag(body, "WAVE");
  for (const Chunk& c : chunks) {
    PutTag(body, c.id.c_str());
    Put32(body,
          c.declaredSize == UINT32_MAX ? static_cast<uint32_t>(c.body.size()) : c.declaredSize);
    body.insert(body.end(), c.body.begin(), c.body.end());
    if (c.body.size() % 2) body.push_back(0);
  }
  Bytes b;
  PutTag(b, "RIFF");
  Put32(b, riffSize == UINT32_MAX ? static_cast<uint32_t>(body.size()) : riffSize);
  b.insert(b.end(), body.begin(), body.end());
  return b;
}

// A 16-bit mono square wave of the given frequency and amplitude.
inline Bytes Tone16(uint32_t rate, uint32_t frames, uint32_t hz, int16_t amplitude) {
  Bytes d;
  const uint32_t period = rate / hz;
  for (uint32_t i = 0; i < frames; ++i) {
    const int16_t v = (i % period) < period / 2 ? amplitude : static_cast<int16_t>(-amplitude);
    Put16(d, static_cast<uint16_t>(v));
  }
  return d;
}

inline Bytes SimpleWave(uint32_t rate = 22050, uint32_t frames = 2205) {
  return MakeWave(
      {{"fmt ", FormatBody(1, 1, rate, 16)}, {"data", Tone16(rate, frames, 441, 8000)}});
}

// A variable-length number as MIDI files write delta times and lengths.
inline Bytes VarLen(uint32_t v) {
  Bytes b{static_cast<uint8_t>(v & 0x7F)};
  while ((v >>= 7) != 0) b.insert(b.begin(), static_cast<uint8_t>(0x80 | (v & 0x7F)));
  return b;
}

// The byte strings one after another.
inline Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes b;
  for (const Bytes& part : parts) b.insert(b.end(), part.begin(), part.end());
  return b;
}

// A Standard MIDI File whose track chunks hold the given events (delta times
// included) as they stand; declaredTracks 0 means the number of tracks given.
inline Bytes MakeSmf(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks,
                     uint16_t declaredTracks = 0) {
  Bytes b;
  PutTag(b, "MThd");
  PutBe32(b, 6);
  const auto count = declaredTracks != 0 ? declaredTracks : static_cast<uint16_t>(tracks.size());
  b.insert(b.end(), {static_cast<uint8_t>(format >> 8), static_cast<uint8_t>(format),
                     static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(count),
                     static_cast<uint8_t>(division >> 8), static_cast<uint8_t>(division)});
  for (const Bytes& track : tracks) {
    PutTag(b, "MTrk");
    PutBe32(b, static_cast<uint32_t>(track.size()));
    b.insert(b.end(), track.begin(), track.end());
  }
  return b;
}

inline const Bytes EndOfTrack{0xFF, 0x2F, 0x00};

// A Standard MIDI File of format 0 with one track playing one note for
// the given number of ticks (96 per quarter, 120 bpm: 192 ticks a second),
// ending with the note.
inline Bytes MakeMidi(uint32_t noteTicks = 96) {
  return MakeSmf(
      0, 96, {Join({{0x00, 0x90, 60, 100}, VarLen(noteTicks), {0x80, 60, 0, 0x00}, EndOfTrack})});
}

}  // namespace vesk::test

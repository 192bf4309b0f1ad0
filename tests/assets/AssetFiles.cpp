/*
 * Test-side readers of the game's embedded files. embeddedFile finds a file's bytes by name, and
 * loadPicture and readWave pass them through the game's own BMP and WAV parsers, handing any
 * parser message back through `why`. measurePitch estimates a tone's fundamental by
 * autocorrelation over the loudest window. readMidi walks a Standard MIDI File's chunks and events
 * itself, gathering tempo changes, track-end ticks, note pairing and programs, then turns the
 * latest track end into seconds.
 */
#include "tests/assets/AssetFiles.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "assets/EmbeddedResources.h"
#include "platform/BmpLoader.h"
#include "platform/Wave.h"

namespace vesk::test {

std::span<const uint8_t> embeddedFile(std::string_view name) {
  for (const auto& r : embeddedResources())
    if (r.name == name) return r.data;
  return {};
}

std::optional<Surface16> loadPicture(std::string_view name, std::string* why) {
  BmpResult r = LoadBmp(embeddedFile(name), name);
  if (!r.picture) {
    if (why) *why = r.error;
    return std::nullopt;
  }
  return std::move(*r.picture);
}

std::optional<Wave> readWave(std::string_view name, std::string* why) {
  const WaveImage image = ParseWave(embeddedFile(name), name);
  if (!image.ok()) {
    if (why) *why = image.error;
    return std::nullopt;
  }
  Wave w;
  w.channels = image.format.channels;
  w.sampleRate = static_cast<int>(image.format.samplesPerSec);
  w.bits = image.format.bitsPerSample;
  const auto& d = image.data;
  if (w.bits == 16) {
    // Samples are little-endian signed 16-bit, scaled by 32768, so bytes 00 80 give -32768, or
    // -1.0. A trailing odd byte is skipped, and samples of several channels stay interleaved.
    for (size_t i = 0; i + 1 < d.size(); i += 2)
      w.samples.push_back(static_cast<int16_t>(d[i] | (d[i + 1] << 8)) / 32768.0);
  } else {
    // Any other depth is read as unsigned 8-bit centred on 128: 0 gives -1 and 255 about 0.99.
    for (uint8_t v : d) w.samples.push_back((v - 128) / 128.0);
  }
  return w;
}

namespace {

// Reads a big-endian value of n bytes at `at` with no bounds check, so callers test the size
// first.
uint32_t be(std::span<const uint8_t> b, size_t at, int n) {
  uint32_t v = 0;
  for (int i = 0; i < n; ++i) v = (v << 8) | b[at + static_cast<size_t>(i)];
  return v;
}

bool fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}

}  // namespace

double measurePitch(const std::vector<double>& s, int rate, double minHz, double maxHz) {
  // Use the loudest stretch of a few hundred periods' worth of samples.
  const int minLag = std::max(2, static_cast<int>(std::floor(rate / maxHz)));
  const int maxLag = static_cast<int>(std::ceil(rate / minHz));
  const int window =
      std::min(static_cast<int>(s.size()) - maxLag - 1, std::max(8 * maxLag, rate / 20));
  if (window <= 0) return 0;
  size_t start = 0;
  double best = -1;
  // Windows step by a quarter window. The bound keeps start + window + maxLag inside s, which
  // corr(maxLag + 1) reads, and i = 0 always passes it.
  for (size_t i = 0; i + static_cast<size_t>(window + maxLag) < s.size();
       i += static_cast<size_t>(window / 4 + 1)) {
    double e = 0;
    for (int j = 0; j < window; ++j)
      e += s[i + static_cast<size_t>(j)] * s[i + static_cast<size_t>(j)];
    if (e > best) {
      best = e;
      start = i;
    }
  }
  auto corr = [&](int lag) {
    double c = 0;
    for (int j = 0; j < window; ++j)
      c += s[start + static_cast<size_t>(j)] * s[start + static_cast<size_t>(j + lag)];
    return c;
  };
  // The first lag whose correlation is near the strongest is the period.
  std::vector<double> c(static_cast<size_t>(maxLag + 2), 0.0);
  double top = 0;
  for (int lag = minLag; lag <= maxLag + 1; ++lag) {
    c[static_cast<size_t>(lag)] = corr(lag);
    top = std::max(top, c[static_cast<size_t>(lag)]);
  }
  // Taking the first strong local peak rather than the strongest keeps a multiple of the period,
  // which correlates almost as well, from halving the pitch.
  for (int lag = minLag + 1; lag <= maxLag; ++lag) {
    const double here = c[static_cast<size_t>(lag)];
    if (here >= 0.9 * top && here >= c[static_cast<size_t>(lag - 1)] &&
        here >= c[static_cast<size_t>(lag + 1)]) {
      // parabolic interpolation between the neighbours
      const double a = c[static_cast<size_t>(lag - 1)], m = here,
                   z = c[static_cast<size_t>(lag + 1)];
      const double den = a - 2 * m + z;
      // Finds the vertex of the parabola through the three values: a 0.8, m 1 and z 0.9 give a
      // shift of 0.167, so lag 100 at 32000 Hz reads 319.5 Hz.
      const double shift = den != 0 ? 0.5 * (a - z) / den : 0;
      return rate / (lag + shift);
    }
  }
  return 0;
}

std::optional<MidiSummary> readMidi(std::span<const uint8_t> b, std::string* why) {
  MidiSummary m;
  // The 14 bytes are the 8-byte MThd chunk head and its 6 data bytes.
  if (b.size() < 14 || be(b, 0, 4) != 0x4d546864u || be(b, 4, 4) != 6) {
    fail(why, "no MThd header of 6 bytes");
    return std::nullopt;
  }
  m.format = static_cast<int>(be(b, 8, 2));
  m.tracks = static_cast<int>(be(b, 10, 2));
  m.division = static_cast<int>(be(b, 12, 2));
  // A set top bit means SMPTE timing, and zero would divide the tempo arithmetic below.
  if (m.division <= 0 || (m.division & 0x8000)) {
    fail(why, "division is not in ticks per quarter");
    return std::nullopt;
  }
  // One map serves all tracks, keyed by absolute tick; a later track's change at the same tick
  // replaces the earlier one.
  std::map<uint32_t, uint32_t> tempo;  // tick -> microseconds a quarter
  std::set<int> channels, programs;
  size_t at = 14;
  for (int t = 0; t < m.tracks; ++t) {
    if (at + 8 > b.size() || be(b, at, 4) != 0x4d54726bu) {
      fail(why, "track " + std::to_string(t) + " has no MTrk header");
      return std::nullopt;
    }
    const size_t len = be(b, at + 4, 4), end = at + 8 + len;
    if (end > b.size()) {
      fail(why, "track " + std::to_string(t) + " runs past the end");
      return std::nullopt;
    }
    size_t p = at + 8;
    uint32_t tick = 0;
    int status = 0;
    bool ended = false;
    std::map<int, int> open;  // channel*128+key -> count
    // Reads a variable-length quantity of up to 4 bytes, 7 bits each, where a high bit means more
    // follows: 81 00 gives 128.
    auto varLen = [&](uint32_t& v) {
      v = 0;
      for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        const uint8_t c = b[p++];
        v = (v << 7) | (c & 0x7Fu);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    while (p < end && !ended) {
      uint32_t delta;
      if (!varLen(delta)) {
        fail(why, "bad delta time");
        return std::nullopt;
      }
      tick += delta;
      if (p >= end) break;
      // A byte without the high bit reuses the last status. With none yet, status stays 0 and
      // lands in the data-byte failure.
      if (b[p] & 0x80) status = b[p++];
      if (status == 0xFF) {
        if (p >= end) break;
        const uint8_t type = b[p++];
        uint32_t n;
        if (!varLen(n) || p + n > end) {
          fail(why, "bad meta event");
          return std::nullopt;
        }
        if (type == 0x51 && n == 3) tempo[tick] = be(b, p, 3);
        // Bytes after end-of-track in the chunk are skipped, because `at` jumps to the chunk's
        // end.
        if (type == 0x2F) {
          ended = true;
          m.trackEnds.push_back(tick);
        }
        p += n;
      } else if (status == 0xF0 || status == 0xF7) {
        uint32_t n;
        if (!varLen(n) || p + n > end) {
          fail(why, "bad sysex");
          return std::nullopt;
        }
        p += n;
      } else if (status >= 0x80) {
        const int kind = status & 0xF0, ch = status & 0x0F;
        const size_t n = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (p + n > end) {
          fail(why, "event runs past its track");
          return std::nullopt;
        }
        // A note-on with velocity 0 counts as a note-off.
        if (kind == 0x90 && b[p + 1] > 0) {
          ++open[ch * 128 + b[p]];
          channels.insert(ch);
        } else if (kind == 0x80 || kind == 0x90) {
          if (--open[ch * 128 + b[p]] < 0) ++m.unmatchedNotes;
        } else if (kind == 0xC0) {
          programs.insert(ch * 128 + b[p]);
        }
        p += n;
      } else {
        fail(why, "data byte without a status");
        return std::nullopt;
      }
    }
    if (!ended) {
      fail(why, "track " + std::to_string(t) + " has no end-of-track");
      return std::nullopt;
    }
    // Counts left open at end of track add to unmatchedNotes.
    for (const auto& [k, n] : open) m.unmatchedNotes += std::abs(n);
    at = end;
  }
  // playing time: the last end-of-track, through the tempo map
  const uint32_t last =
      m.trackEnds.empty() ? 0 : *std::max_element(m.trackEnds.begin(), m.trackEnds.end());
  // Tempo is 500000 microseconds a quarter until the first tempo event, the file format's default.
  uint32_t prevTick = 0, us = 500000;
  double seconds = 0;
  // Each segment adds ticks × us / 1e6 / division seconds, so 1920 ticks at 500000 with division
  // 480 give 2 s. Changes at or after the last end are ignored.
  for (const auto& [tick, value] : tempo) {
    if (tick >= last) break;
    seconds += static_cast<double>(tick - prevTick) * us / 1e6 / m.division;
    prevTick = tick;
    us = value;
  }
  seconds += static_cast<double>(last - prevTick) * us / 1e6 / m.division;
  m.seconds = seconds;
  m.channelsWithNotes.assign(channels.begin(), channels.end());
  m.programs.assign(programs.begin(), programs.end());
  return m;
}

}  // namespace vesk::test

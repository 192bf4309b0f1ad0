#include "platform/Midi.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace vesk {
namespace {

uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

// The complete "MTrk" chunks after the header, in order, and whether a track
// chunk ran past the end of the file (the walk stops at the first chunk that
// does).
struct TrackChunks {
  std::vector<std::span<const uint8_t>> tracks;
  bool cut = false;
};

TrackChunks FindTracks(std::span<const uint8_t> bytes, uint64_t at) {
  TrackChunks found;
  while (at + 8 <= bytes.size()) {
    const uint8_t* head = bytes.data() + at;
    const uint64_t size = Be32(head + 4);
    const bool isTrack = std::memcmp(head, "MTrk", 4) == 0;
    if (at + 8 + size > bytes.size()) {
      found.cut = isTrack;
      break;
    }
    if (isTrack) found.tracks.push_back(bytes.subspan(at + 8, size));
    at += 8 + size;
  }
  return found;
}

// A variable-length number of at most four bytes at p, which it passes.
std::optional<uint32_t> VarLen(std::span<const uint8_t> t, size_t& p) {
  uint32_t v = 0;
  for (int i = 0; i < 4 && p < t.size(); ++i) {
    const uint8_t c = t[p++];
    v = v << 7 | (c & 0x7Fu);
    if ((c & 0x80) == 0) return v;
  }
  return std::nullopt;
}

struct TempoChange {
  uint64_t tick;
  uint32_t microsPerQuarter;
};

// The tick of a track's last event (its end of track, or the last event when
// it has none), adding its tempo changes; nothing when an event cannot be read.
std::optional<uint64_t> TrackEnd(std::span<const uint8_t> t, std::vector<TempoChange>& tempos) {
  size_t p = 0;
  uint64_t tick = 0;
  uint8_t running = 0;  // the last channel status, for events that leave theirs out
  while (p < t.size()) {
    const auto delta = VarLen(t, p);
    if (!delta || p >= t.size()) return std::nullopt;
    tick += *delta;
    uint8_t status = running;
    if ((t[p] & 0x80) != 0) status = t[p++];
    if (status == 0xFF) {
      if (p >= t.size()) return std::nullopt;
      const uint8_t type = t[p++];
      const auto length = VarLen(t, p);
      if (!length || *length > t.size() - p) return std::nullopt;
      if (type == 0x51 && *length == 3)
        tempos.push_back({tick, static_cast<uint32_t>(t[p] << 16 | t[p + 1] << 8 | t[p + 2])});
      p += *length;
      if (type == 0x2F) return tick;
    } else if (status == 0xF0 || status == 0xF7) {
      const auto length = VarLen(t, p);
      if (!length || *length > t.size() - p) return std::nullopt;
      p += *length;
    } else if (status >= 0x80 && status < 0xF0) {
      const size_t data = (status & 0xE0) == 0xC0 ? 1 : 2;  // program and pressure take one byte
      if (data > t.size() - p) return std::nullopt;
      p += data;
      running = status;
    } else {
      return std::nullopt;  // a data byte with no status before it, or a system message
    }
  }
  return tick;
}

}  // namespace

std::string CheckMidi(std::span<const uint8_t> bytes, std::string_view name) {
  const std::string label = "music \"" + std::string(name) + "\": ";
  if (bytes.size() < 14 || std::memcmp(bytes.data(), "MThd", 4) != 0)
    return label + "not a Standard MIDI File";
  if (bytes.size() > MaxMidiBytes)
    return label + "a MIDI file of " + std::to_string(bytes.size()) + " bytes is larger than the " +
           std::to_string(MaxMidiBytes / 1024 / 1024) + " MB the game takes for music";
  const uint64_t headerSize = Be32(bytes.data() + 4);
  if (headerSize < 6) return label + "MIDI header too short";
  if (8 + headerSize > bytes.size()) return label + "MIDI header runs past the end of the file";
  const uint16_t format = Be16(bytes.data() + 8);
  const uint16_t tracks = Be16(bytes.data() + 10);
  const uint16_t division = Be16(bytes.data() + 12);
  if (format > 2) return label + "unknown MIDI format " + std::to_string(format);
  if (tracks == 0) return label + "no tracks";
  if (division == 0) return label + "time division 0";

  const TrackChunks found = FindTracks(bytes, 8 + headerSize);
  const auto complete = static_cast<size_t>(
      std::count_if(found.tracks.begin(), found.tracks.end(), [](auto t) { return !t.empty(); }));
  if (found.cut)
    return label + "track " + std::to_string(complete + 1) + " runs past the end of the file";
  if (complete == 0) return label + "no complete track";
  return {};
}

std::optional<double> MidiSeconds(std::span<const uint8_t> bytes) {
  if (!CheckMidi(bytes, "").empty()) return std::nullopt;
  const uint16_t division = Be16(bytes.data() + 12);
  if ((division & 0x8000) != 0) return std::nullopt;
  // The synthesiser reads as many track chunks as the header counts.
  std::vector<std::span<const uint8_t>> tracks =
      FindTracks(bytes, 8 + uint64_t{Be32(bytes.data() + 4)}).tracks;
  tracks.resize(std::min<size_t>(tracks.size(), Be16(bytes.data() + 10)));
  std::vector<TempoChange> tempos;
  uint64_t end = 0;
  for (std::span<const uint8_t> track : tracks) {
    const auto trackEnd = TrackEnd(track, tempos);
    if (!trackEnd) return std::nullopt;
    end = std::max(end, *trackEnd);
  }
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
  double micros = 0;
  uint64_t from = 0;
  uint32_t rate = 500000;  // 120 quarter notes a minute until the first change
  for (const TempoChange& change : tempos) {
    if (change.tick >= end) break;
    micros += static_cast<double>(change.tick - from) * rate;
    from = change.tick;
    rate = change.microsPerQuarter;
  }
  micros += static_cast<double>(end - from) * rate;
  return micros / division / 1e6;
}

}  // namespace vesk

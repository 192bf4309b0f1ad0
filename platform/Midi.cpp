#include "platform/Midi.h"

#include <cstring>

namespace vesk {
namespace {

uint32_t Be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | static_cast<uint32_t>(p[3]);
}
uint16_t Be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }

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

  uint64_t at = 8 + headerSize;
  uint32_t complete = 0;
  while (at + 8 <= bytes.size()) {
    const uint8_t* head = bytes.data() + at;
    const uint64_t size = Be32(head + 4);
    const bool isTrack = std::memcmp(head, "MTrk", 4) == 0;
    if (at + 8 + size > bytes.size()) {
      if (isTrack) return label + "track " + std::to_string(complete + 1) + " runs past the end of the file";
      break;
    }
    if (isTrack && size > 0) ++complete;
    at += 8 + size;
  }
  if (complete == 0) return label + "no complete track";
  return {};
}

}  // namespace vesk

// Helpers of the asset tests: the embedded files, loaded pictures, and
// small readers of WAV and MIDI files written for checking them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Surface16.h"

namespace vesk::test {

std::span<const uint8_t> embeddedFile(std::string_view name);  // empty when absent

// The picture as the game decodes it (RGB565); nullopt and the loader's
// message when it refuses the file.
std::optional<Surface16> loadPicture(std::string_view name, std::string* why);

struct Wave {
  int channels = 0, sampleRate = 0, bits = 0;
  std::vector<double> samples;  // -1 .. 1
};
// The sound as the game's WAV reader parses it.
std::optional<Wave> readWave(std::string_view name, std::string* why);

// The pitch of the strongest periodic tone in a stretch of samples, in Hz,
// found by autocorrelation between minHz and maxHz.
double measurePitch(const std::vector<double>& s, int sampleRate, double minHz, double maxHz);

struct MidiSummary {
  int format = 0, tracks = 0, division = 0;
  std::vector<uint32_t> trackEnds;  // tick of each track's end-of-track
  double seconds = 0;               // playing time by the tempo map
  std::vector<int> channelsWithNotes;
  std::vector<int> programs;  // programs set, channel*128 + program
  int unmatchedNotes = 0;
};
std::optional<MidiSummary> readMidi(std::span<const uint8_t> bytes, std::string* why);

}  // namespace vesk::test

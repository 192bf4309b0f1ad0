// Helpers of the asset tests: the embedded files, loaded pictures, and
// small readers of WAV and MIDI files written for checking them.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::assettest {

std::span<const uint8_t> embeddedFile(std::string_view name);  // empty when absent

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// The picture as the game sees it: loaded by SDL and converted to RGB565.
Surface loadRgb565(std::span<const uint8_t> bmp);
uint16_t pixel565(const SDL_Surface* s, int x, int y);

struct Wave {
  int format = 0, channels = 0, sampleRate = 0, bits = 0;
  std::vector<double> samples;  // -1 .. 1
};
// Reads a RIFF/WAVE file; nullopt (and a reason) when it is malformed.
std::optional<Wave> readWave(std::span<const uint8_t> bytes, std::string* why);

// The pitch of the strongest periodic tone in a stretch of samples, in Hz,
// found by autocorrelation between minHz and maxHz.
double measurePitch(const std::vector<double>& s, int sampleRate, double minHz, double maxHz);

struct MidiSummary {
  int format = 0, tracks = 0, division = 0;
  std::vector<uint32_t> trackEnds;   // tick of each track's end-of-track
  double seconds = 0;                // playing time by the tempo map
  std::vector<int> channelsWithNotes;
  std::vector<int> programs;         // programs set, channel*128 + program
  int unmatchedNotes = 0;
};
std::optional<MidiSummary> readMidi(std::span<const uint8_t> bytes, std::string* why);

}  // namespace vesk::assettest

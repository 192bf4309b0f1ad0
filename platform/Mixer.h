// Opens and closes SDL2_mixer's output; the sample device and the music
// device share it (the mixer counts the openings).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace vesk {

// The output's frames a second.
inline constexpr int32_t MixerRate = 44100;

// Opens the output (MixerRate, 16 bits, stereo); false when there is none,
// and `why` says why: SDL's reason, or that SDL_AUDIODRIVER names no audio
// driver SDL has.
bool OpenMixer(std::string& why);
// Undoes one successful OpenMixer.
void CloseMixer();

// The output as the sample device and the music device share it: tried once.
// Once an opening has found no output, every later one fails at once with
// the same reason, without asking SDL again: SDL and its audio driver would
// print their complaints once more, and a device that appears later is not
// looked for. The game then plays silently.
class MixerOutput {
 public:
  using Opener = std::function<bool(std::string& why)>;
  explicit MixerOutput(Opener opener = OpenMixer) : opener_(std::move(opener)) {}

  // Opens the output (counted, as OpenMixer); false with `why` when there is none.
  bool open(std::string& why);
  // Undoes one successful open.
  void close() { CloseMixer(); }

 private:
  Opener opener_;
  std::optional<std::string> failed_;  // why the one try found no output
};

}  // namespace vesk

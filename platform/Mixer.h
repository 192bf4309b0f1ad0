// Opens and closes SDL2_mixer's output; the sample device and the music
// device share it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vesk {

// The output's frames a second.
inline constexpr int32_t MixerRate = 44100;

// Opens the output (MixerRate, 16 bits, stereo); false when there is none,
// and `why` says why: SDL's reason, or that SDL_AUDIODRIVER names no audio
// driver SDL has.
bool OpenMixer(std::string& why);
// Undoes one successful OpenMixer.
void CloseMixer();

// How a MixerOutput opens and closes the output, and how long an open()
// waits for the opening to end.
struct MixerSettings {
  std::function<bool(std::string& why)> opener = OpenMixer;
  std::function<void()> closer = CloseMixer;
  // The most an open() waits before it answers that the output is still
  // opening; none: until the opening has ended (tests and tools that measure
  // the sound from its start).
  std::optional<std::chrono::milliseconds> wait;
};

// The output as the sample device and the music device share it: opened
// once, on a thread of its own, so that a sound server that is slow to answer
// or never answers holds neither the window nor the game's end. Until the
// opening has ended, every open() answers Opening; then Open, or Failed with
// the same reason every time, without asking SDL again: SDL and its audio
// driver would print their complaints once more, and a device that appears
// later is not looked for. The game plays silently meanwhile.
//
// The output is closed when the MixerOutput goes. An opening that has not
// ended by then is left to end on its thread, which closes what it opened:
// the game does not wait for a sound server to answer before it ends. While
// an opening is under way the output holds SDL (its events subsystem), so
// that the window's end does not quit SDL under the opening's thread; an
// output that goes before its opening has ended leaves SDL held, and the
// process ends without SDL_Quit.
class MixerOutput {
 public:
  enum class State { Opening, Open, Failed };

  explicit MixerOutput(MixerSettings settings = {});
  ~MixerOutput();
  MixerOutput(const MixerOutput&) = delete;
  MixerOutput& operator=(const MixerOutput&) = delete;

  // Starts the opening the first time; answers where it stands, with `why`
  // when it has failed.
  State open(std::string& why);

  struct Opening;  // what the opening's thread shares with the output

 private:
  void letGoOfSdl();

  MixerSettings settings_;
  std::shared_ptr<Opening> opening_;  // from the first open() on
  bool sdlHeld_ = false;              // a hold on SDL's events while the opening is under way
};

}  // namespace vesk

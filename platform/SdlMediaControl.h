// Music on SDL2_mixer: a Standard MIDI File, checked first, played once per
// "play" through the soundfont synthesiser. Looping is the caller's replay on
// the end it is told of, never the mixer's own loop (which spins on a broken
// piece). The end is told when the piece's own length has played, counted in
// the frames the mixer has put out since the play began: the synthesiser
// plays on for seconds after the last event while its voices die away, and a
// loop that waited for that would restart late. A piece opened and played
// while the output is still opening starts from its start when the output
// opens (looked at on each takeFinished); one that a "close all" or a failed
// opening takes away is never heard.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/GameFiles.h"
#include "platform/MediaControl.h"
#include "platform/Mixer.h"

typedef struct _Mix_Music Mix_Music;

namespace vesk {

struct MixedFrames;

// A piece that ends sooner than this after its start is not replayed: it
// would replay without pause for as long as the game runs.
inline constexpr uint32_t MinimumPieceMs = 100;

class SdlMediaControl final : public MediaControl {
 public:
  // The music plays from `files` through `output`; both must outlive it.
  SdlMediaControl(const GameFiles& files, MixerOutput& output);
  ~SdlMediaControl() override;
  SdlMediaControl(const SdlMediaControl&) = delete;
  SdlMediaControl& operator=(const SdlMediaControl&) = delete;

  bool command(std::string_view text) override;
  bool takeFinished() override;

 private:
  void closeAll();
  bool open(std::string_view file);
  bool load(std::vector<uint8_t> bytes, const std::string& label, std::string name);
  void loadWhenOpen();
  bool play(bool notify);
  MixerOutput::State openMixer();
  uint64_t mixedFrames() const;

  const GameFiles& files_;
  MixerOutput& output_;
  bool mixerOpen_ = false;
  Mix_Music* music_ = nullptr;
  std::vector<uint8_t> bytes_;  // the piece's file, read by the mixer while it plays
  std::string name_;
  bool notify_ = false;
  uint64_t startedMs_ = 0;
  std::shared_ptr<MixedFrames> mixed_;    // counted on the audio thread
  std::optional<uint64_t> lengthFrames_;  // the piece's length, when it is known
  uint64_t startFrame_ = 0;               // the count when the play began

  // A piece opened while the output was still opening: it is loaded when the
  // output opens, and played from its start then if a play was asked.
  struct Waiting {
    std::vector<uint8_t> bytes;
    std::string label;
    std::string name;
    std::optional<bool> play;  // a play asked, with notify or without
  };
  std::optional<Waiting> waiting_;
};

// True when the mixer's soundfont is present (without one, MIDI plays silence).
bool SoundfontPresent();

}  // namespace vesk

// Music through command strings, as a media control interface takes them:
// "close all", "open <file> type sequencer alias MUSIC",
// "play MUSIC from 0" and "play MUSIC from 0 notify".
#pragma once

#include <string_view>

namespace vesk {

class MediaControl {
 public:
  virtual ~MediaControl() = default;
  // Carries out one command; true when it succeeded.
  virtual bool command(std::string_view text) = 0;
  // True, once, when a piece played with "notify" has played to its end: its
  // last event, not the last sound the synthesiser makes after it.
  // A piece that was closed or replayed never reports an end.
  virtual bool takeFinished() = 0;
};

// The words of a command string, for devices that carry them out.
struct MediaCommand {
  enum class Kind { Invalid, CloseAll, Open, Play } kind = Kind::Invalid;
  std::string_view file;  // Open
  bool notify = false;    // Play
};
MediaCommand ParseMediaCommand(std::string_view text);

}  // namespace vesk

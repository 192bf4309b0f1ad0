// Music: one MIDI piece through the four command strings; a looping piece is
// started with notification and replayed when it reports its end.
#include <string>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"
#include "platform/Report.h"

namespace vesk {
namespace {

// The open command is built in a buffer of this many characters.
constexpr size_t CommandBufferChars = 256;

}  // namespace

bool DeviceBackend::PlayMusic(const std::string& name, bool loop) {
  MediaControl& mci = platform_.music;
  const std::string open = "open " + name + " type sequencer alias MUSIC";
  if (open.size() >= CommandBufferChars) {
    warning("music \"" + name + "\": the file name is too long to open");
    return false;
  }
  mci.command("close all");
  if (!mci.command(open)) return false;
  return mci.command(loop ? "play MUSIC from 0 notify" : "play MUSIC from 0");
}

bool DeviceBackend::StopMusic() { return platform_.music.command("close all"); }

void DeviceBackend::ReplayMusic() { platform_.music.command("play MUSIC from 0 notify"); }

WinResult Runtime::WinPlayMusic(const CountedString& file, int32_t loop, int32_t toolbox) {
  return {devices_->PlayMusic(TextOf(file), loop != 0) ? ResultOk : ResultNoDevice, toolbox};
}

WinResult Runtime::WinStopMusic(int32_t toolbox) {
  return {devices_->StopMusic() ? 1 : 0, toolbox};
}

}  // namespace vesk

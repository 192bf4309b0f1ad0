// Music: one MIDI piece through the four command strings; a looping piece is
// started with notification and replayed when it reports its end.
#include <iostream>

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Packed.h"
#include "engine/runtime/Runtime.h"

namespace vesk {
namespace {

// The open command is built in a buffer of this many characters.
constexpr size_t CommandBufferChars = 256;

}  // namespace

int32_t DeviceBackend::StartMusic(const std::optional<std::string>& name, bool loop) {
  MediaControl& mci = platform_.music;
  if (!name) return mci.command("play MUSIC from 0 notify") ? 1 : 0;
  const std::string open = "open " + *name + " type sequencer alias MUSIC";
  if (open.size() >= CommandBufferChars) {
    std::cerr << "music \"" << *name << "\": the file name is too long to open\n";
    return 0;
  }
  mci.command("close all");
  if (!mci.command(open)) return 0;
  return mci.command(loop ? "play MUSIC from 0 notify" : "play MUSIC from 0") ? 1 : 0;
}

int32_t DeviceBackend::CloseAllMusic() { return platform_.music.command("close all") ? 1 : 0; }

void DeviceBackend::ReplayMusic() { StartMusic(std::nullopt, true); }

WinResult Runtime::WinPlayMusic(const CountedString& file, int32_t loop, int32_t toolbox) {
  DeviceBackend* backend = devices_->Backend();
  if (backend == nullptr) return {ResultNoDevice, toolbox};
  return {backend->StartMusic(TextOf(file), loop != 0) == 1 ? ResultOk : ResultNoDevice, toolbox};
}

WinResult Runtime::WinStopMusic(int32_t toolbox) {
  DeviceBackend* backend = devices_->Backend();
  return {backend != nullptr ? backend->CloseAllMusic() : 0, toolbox};
}

}  // namespace vesk

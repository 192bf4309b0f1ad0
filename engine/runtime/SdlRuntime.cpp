#include "engine/runtime/SdlRuntime.h"

#include "engine/runtime/DeviceBackend.h"
#include "platform/SdlFonts.h"
#include "platform/SdlMediaControl.h"
#include "platform/SdlScreen.h"
#include "platform/SdlSoundDevice.h"

namespace vesk {
namespace {

// Members in the order they are needed: the devices are made after the
// runtime and go before it.
struct SdlRuntime {
  SdlRuntime(EventLink& link, ResourceTable resources)
      : runtime(link),
        files(resources),
        music(files),
        backend(runtime.state(), PlatformDevices{files, screen, sound, music, fonts}) {
    runtime.AttachDevices(backend);
  }
  Runtime runtime;
  GameFiles files;
  SdlScreen screen;
  SdlSoundDevice sound;
  SdlMediaControl music;
  SdlFonts fonts;
  DeviceBackend backend;
};

}  // namespace

std::shared_ptr<Runtime> MakeSdlRuntime(EventLink& link, ResourceTable resources) {
  auto bundle = std::make_shared<SdlRuntime>(link, resources);
  return std::shared_ptr<Runtime>(bundle, &bundle->runtime);
}

}  // namespace vesk

#include "engine/runtime/SdlRuntime.h"

#include <utility>

#include "engine/runtime/PlatformBackend.h"
#include "platform/SdlFonts.h"
#include "platform/SdlMediaControl.h"
#include "platform/SdlScreen.h"
#include "platform/SdlSoundDevice.h"

namespace vesk {
namespace {

// Members in the order they are needed: the devices are made after the
// runtime and go before it.
struct SdlDevices {
  SdlDevices(EventLink& link, ResourceTable resources, OpenGlCheck* openGl, MixerSettings opening)
      : runtime(link),
        files(resources),
        screen(openGl),
        output(std::move(opening)),
        sound(output),
        music(files, output),
        backend(runtime, PlatformDevices{files, screen, sound, music, fonts}) {}
  Runtime runtime;
  GameFiles files;
  SdlScreen screen;
  MixerOutput output;  // the sound's and the music's, opened once, closed after them
  SdlSoundDevice sound;
  SdlMediaControl music;
  SdlFonts fonts;
  PlatformBackend backend;
};

}  // namespace

SdlRuntime MakeSdlRuntime(EventLink& link, ResourceTable resources, OpenGlCheck* openGl,
                          MixerSettings sound) {
  auto bundle = std::make_shared<SdlDevices>(link, resources, openGl, std::move(sound));
  return SdlRuntime{std::shared_ptr<Runtime>(bundle, &bundle->runtime), &bundle->backend.display()};
}

}  // namespace vesk

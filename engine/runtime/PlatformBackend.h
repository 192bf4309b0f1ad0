// A runtime on platform devices: the backend that drives the devices,
// attached to the runtime for as long as the bundle lives. The backend reads
// the runtime's device lists, so the bundle is made after the runtime and
// goes before it; on going it gives the runtime back the devices it had. The
// platform devices belong to the bundle's holder and must outlive it. A holder
// that wraps the backend (to time it, say) attaches its wrapper after making
// the bundle.
//
//     Runtime runtime(link);
//     PlatformBackend backend(runtime, {files, screen, sound, music, fonts});
#pragma once

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Runtime.h"

namespace vesk {

class PlatformBackend {
 public:
  PlatformBackend(Runtime& runtime, const PlatformDevices& devices)
      : runtime_(runtime), before_(runtime.devices()), backend_(runtime.state().devices, devices) {
    runtime_.AttachDevices(backend_);
  }
  ~PlatformBackend() { runtime_.AttachDevices(before_); }
  PlatformBackend(const PlatformBackend&) = delete;
  PlatformBackend& operator=(const PlatformBackend&) = delete;

  DeviceBackend& backend() { return backend_; }
  Display& display() { return backend_.display(); }
  const Display& display() const { return backend_.display(); }

 private:
  Runtime& runtime_;
  FrameDevices& before_;
  DeviceBackend backend_;
};

}  // namespace vesk

// The game window: its creation with the display and sound devices, the
// messages it hands to the frame loop, and its release.

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Runtime.h"
#include "platform/FrameworkFatal.h"

namespace vesk {

int32_t Runtime::WinCreateGameWindow(int32_t width, int32_t height, int32_t depth,
                                     int32_t fullscreen) {
  state_.bitsperpixel = depth;
  state_.fullscreen = fullscreen;
  state_.gamewidth = width;
  state_.gameheight = height;
  state_.gamewindow = 1;
  if (DeviceBackend* backend = devices_->Backend()) {
    if (!backend->CreateGameWindow()) {
      state_.gamewindow = 0;
      if (backend->onFatal) backend->onFatal();
      return 0;
    }
  }
  state_.framecounter = 0;
  return state_.gamewindow;
}

DeviceBackend::DeviceBackend(RuntimeState& state, const PlatformDevices& platform)
    : onFatal([] { fatalError("Game Window could not be created"); }),
      state_(state),
      platform_(platform),
      display_(platform.screen),
      palette_(MakePalette()) {}

DeviceBackend::~DeviceBackend() {
  // The sample sets give their buffers back to the sound device, which goes with us.
  state_.devices.samples.clear();
  ReleaseDevices();
}

bool DeviceBackend::CreateGameWindow() {
  RuntimeState& s = state_;
  const bool full = s.fullscreen != 0;
  if (!platform_.screen.openWindow("Veskaroo", s.gamewidth, s.gameheight, full)) {
    ShowMessageBox("the game window cannot be opened");
    return false;
  }
  if (!display_.Init(s.gamewidth, s.gameheight, s.bitsperpixel, full)) return false;
  display_.ClearFrontSurface();
  if (full) {
    display_.Flip();
    display_.ClearFrontSurface();
  }
  FillGameArea(s.fillcolour);
  InitSound();
  return true;
}

std::optional<WindowMessage> DeviceBackend::TakeMessage() {
  if (platform_.music.takeFinished()) return WindowMessage{WindowMessage::Kind::MusicEnded, 0};
  const auto m = platform_.screen.poll();
  if (!m) return std::nullopt;
  switch (m->kind) {
    case ScreenMessage::Kind::KeyPressed: return WindowMessage{WindowMessage::Kind::KeyPressed, m->virtualKey};
    case ScreenMessage::Kind::KeyReleased: return WindowMessage{WindowMessage::Kind::KeyReleased, m->virtualKey};
    case ScreenMessage::Kind::Close: return WindowMessage{WindowMessage::Kind::Close, 0};
    case ScreenMessage::Kind::Paint: return WindowMessage{WindowMessage::Kind::Paint, 0};
  }
  return std::nullopt;
}

void DeviceBackend::ReleaseDevices() {
  CloseAllMusic();
  ReleaseSound();
  display_.Release();
  platform_.screen.showCursor(true);
}

}  // namespace vesk

// The game window: its creation with the display and sound devices, the
// messages it hands to the frame loop, and its release.

#include "engine/runtime/DeviceBackend.h"
#include "engine/runtime/Runtime.h"

namespace vesk {

int32_t Runtime::WinCreateGameWindow(int32_t width, int32_t height, int32_t depth,
                                     int32_t fullscreen) {
  state_.bitsperpixel = depth;
  state_.fullscreen = fullscreen;
  state_.gamewidth = width;
  state_.gameheight = height;
  state_.gamewindow = 1;
  const std::optional<int32_t> bits =
      devices_->CreateGameWindow({width, height, depth, fullscreen != 0, state_.fillcolour});
  if (!bits) {
    state_.gamewindow = 0;
    if (onFatal) onFatal();
    return 0;
  }
  state_.bitsperpixel = *bits;
  state_.framecounter = 0;
  return state_.gamewindow;
}

DeviceBackend::DeviceBackend(const DeviceState& lists, const PlatformDevices& platform)
    : lists_(lists), platform_(platform), display_(platform.screen) {}

DeviceBackend::~DeviceBackend() {
  // The sample sets still held give their buffers back to the sound device
  // now, while it is here.
  for (const std::weak_ptr<SoundBufferSet>& made : sets_) {
    if (const std::shared_ptr<SoundBufferSet> set = made.lock()) {
      for (int32_t b : set->buffers) platform_.sound.releaseBuffer(b);
      set->buffers.clear();
      set->device = nullptr;
    }
  }
  ReleaseDevices();
}

std::optional<int32_t> DeviceBackend::CreateGameWindow(const GameWindowSettings& window) {
  // The screen has said why; the game's own text follows.
  if (!platform_.screen.openWindow("Veskaroo", window.width, window.height, window.fullscreen))
    return std::nullopt;
  int32_t bits = window.bitsperpixel;
  if (!display_.Init(window.width, window.height, bits, window.fullscreen)) return std::nullopt;
  width_ = window.width;
  height_ = window.height;
  display_.ClearFrontSurface();
  if (window.fullscreen) {
    display_.Flip();
    display_.ClearFrontSurface();
  }
  FillGameArea(window.fillcolour);
  InitSound();
  return bits;
}

std::optional<WindowMessage> DeviceBackend::TakeMessage() {
  if (soundpending_) PollSound();  // nothing more once the device has settled
  if (platform_.music.takeFinished()) return WindowMessage{WindowMessage::Kind::MusicEnded, 0};
  const auto m = messages_.take(platform_.screen);
  if (!m) return std::nullopt;
  switch (m->kind) {
    case ScreenMessage::Kind::KeyPressed:
      return WindowMessage{WindowMessage::Kind::KeyPressed, m->virtualKey, m->count - 1};
    case ScreenMessage::Kind::KeyReleased:
      return WindowMessage{WindowMessage::Kind::KeyReleased, m->virtualKey, m->repeatsBefore};
    case ScreenMessage::Kind::Close: return WindowMessage{WindowMessage::Kind::Close, 0};
    case ScreenMessage::Kind::Paint: return WindowMessage{WindowMessage::Kind::Paint, 0};
  }
  return std::nullopt;
}

void DeviceBackend::ReleaseDevices() {
  StopMusic();
  ReleaseSound();
  display_.Release();
  platform_.screen.showCursor(true);
}

}  // namespace vesk

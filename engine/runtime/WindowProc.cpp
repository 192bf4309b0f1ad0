// What the game window does with its messages: keys become object key events,
// Esc and closing end the level, a windowed repaint composes a frame, the end
// of the music replays it, and the window's destruction releases everything.
#include "engine/runtime/Runtime.h"

namespace vesk {

int32_t Runtime::MapGameKey(int32_t vk) {
  switch (vk) {
    case 8: return KeyBackspace;
    case 13: return KeyEnter;
    case 27: return KeyEscape;
    case 32: return KeySpace;
    case 35: return KeyEnd;
    case 36: return KeyHome;
    case 37: return KeyLeft;
    case 38: return KeyUp;
    case 39: return KeyRight;
    case 40: return KeyDown;
    default: break;
  }
  if (vk >= 112 && vk <= 123) return KeyF1 + (vk - 112);
  if (vk == 33 || vk == 34 || (vk >= 41 && vk <= 111) || (vk >= 124 && vk <= 127)) return vk;
  return 0;
}

void Runtime::GameWindowProc(const WindowMessage& message) {
  switch (message.kind) {
    case WindowMessage::Kind::KeyPressed:
      // The press, then each repeat folded into it: a key already held gives
      // key-downs only to the objects that ask for repeats.
      for (int32_t i = 0; i <= message.repeats; ++i) OnKeyDown(message.virtualkey);
      break;
    case WindowMessage::Kind::KeyReleased:
      for (int32_t i = 0; i < message.repeats; ++i) OnKeyDown(message.virtualkey);
      OnKeyUp(message.virtualkey);
      break;
    case WindowMessage::Kind::Close: state_.running = false; break;
    case WindowMessage::Kind::Paint:
      if (state_.fullscreen == 0) ComposeFrame(Wipe::Plain);
      break;
    case WindowMessage::Kind::MusicEnded: devices_->ReplayMusic(); break;
    case WindowMessage::Kind::Destroy: ReleaseAll(); break;
  }
}

void Runtime::OnKeyDown(int32_t vk) {
  RuntimeState& s = state_;
  const int32_t k = MapGameKey(vk);
  if (k == KeyEscape && s.escquit) s.running = false;
  if (k == 0) return;
  const auto key = static_cast<size_t>(k);
  for (ObjectEntry& o : s.objectlist) {
    if (o.active == 0 || (o.options & OptGetKeys) == 0) continue;
    if (s.keyheld[key] != 0 && (o.options & OptKeyRepeat) == 0) continue;
    RaiseObjectEvent(o, {EvObjectKeyDown, o.objtype, o.objectid, k, 0, 0, 0});
  }
  s.keyheld[key] = 1;
  if (s.keyscroll == 1) {
    const CrossCallInfo reply =
        RaiseEvent({EvKeyScroll, k, s.autoscrolldx, s.autoscrolldy, 0, 0, 0});
    s.autoscrolldx = reply.p1;
    s.autoscrolldy = reply.p2;
    s.viewspeedx = s.viewspeedy = 8;
  }
}

void Runtime::OnKeyUp(int32_t vk) {
  RuntimeState& s = state_;
  const auto key = static_cast<size_t>(MapGameKey(vk));
  if (s.keyheld[key] == 0) return;
  for (ObjectEntry& o : s.objectlist) {
    if (o.active == 0 || (o.options & OptGetKeys) == 0) continue;
    RaiseObjectEvent(o, {EvObjectKeyUp, o.objtype, o.objectid, static_cast<int32_t>(key), 0, 0, 0});
  }
  s.keyheld[key] = 0;
}

void Runtime::WinDestroyGameWindow() { ReleaseAll(); }

void Runtime::ReleaseAll() {
  RuntimeState& s = state_;
  s.running = false;
  FreeTimedEvents();
  RemoveObjects(Removal::All);
  s.devices.layers.clear();
  s.devices.animations.clear();
  s.devices.bitmaps.clear();
  devices_->ReleaseDevices();
}

}  // namespace vesk

// What the frame loop and the window procedure need from the display, the
// sound and the window's message queue. The runtime core reaches every device
// through this one interface; the program passes the platform's devices, tests
// pass fakes that record what was drawn and presented in which order.
//
// Every operation has a do-nothing default, so a runtime without devices runs
// headless, and a new operation added here does not break existing fakes.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/runtime/DeviceState.h"

namespace vesk {

struct ObjectEntry;
class DeviceBackend;

// Rectangle as left, top, right, bottom in game-area pixels.
struct GameRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  friend bool operator==(const GameRect&, const GameRect&) = default;
};

// A window message in the platform's neutral form. The key kinds are named
// apart from the game's key codes `KeyDown` and `KeyUp`, which share the
// namespace (the same names would shadow them, whichever comes first).
struct WindowMessage {
  enum class Kind { KeyPressed, KeyReleased, Close, Paint, MusicEnded, Destroy };
  Kind kind = Kind::KeyPressed;
  int32_t virtualkey = 0;  // for keys: the virtual-key number
};

class FrameDevices {
 public:
  virtual ~FrameDevices() = default;

  // The oldest waiting message of the game window, taken off the queue.
  virtual std::optional<WindowMessage> TakeMessage() { return std::nullopt; }

  // Drawing into the back buffer. `DrawLayer` gets the layer position that the
  // logic side answered for this frame; `DrawObject` gets every object the
  // frame draws, in drawing order (active, not blinked out, in the layer being
  // drawn); clipping, offsets and mirroring are the device's.
  virtual void FillGameArea(int32_t colour) { (void)colour; }
  virtual void DrawLayer(const LayerEntry& layer, int32_t layerx, int32_t layery) {
    (void)layer, (void)layerx, (void)layery;
  }
  virtual void DrawObject(const ObjectEntry& object) { (void)object; }

  // Presenting and the wipes.
  virtual void FlipDisplay() {}
  virtual void PresentRect(const GameRect& rect) { (void)rect; }
  virtual void FillRectBlack(bool front, const GameRect& rect) { (void)front, (void)rect; }
  virtual void ClearFrontSurface() {}

  // A due sound play (volume and pan in hundredths of a decibel).
  virtual void PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) {
    (void)id, (void)volume, (void)pan, (void)frequency;
  }

  // The music has played to its end: replay it from the start.
  virtual void ReplayMusic() {}

  // The game window's release, after the runtime has dropped its events,
  // objects, layers, animations and bitmaps.
  virtual void ReleaseDevices() {}

  // The platform's devices behind the device entry points (pictures, text,
  // samples, music, the window's display); none in a runtime without devices.
  virtual DeviceBackend* Backend() { return nullptr; }
};

}  // namespace vesk

// What the runtime needs from the display, the sound, the music, the fonts and
// the window's message queue. The runtime reaches every device through this
// one interface; the program passes the platform's devices (DeviceBackend.h),
// tests pass fakes that record what was drawn and presented in which order.
//
// Every operation has a default that behaves as a machine without that
// device, so a runtime without devices runs headless, and a new operation
// added here does not break existing fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/DeviceState.h"
#include "platform/Fonts.h"

namespace vesk {

struct ObjectEntry;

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
  // For keys: the keyboard's repeats it also stands for, each a key-down of
  // its own, delivered before a release and after a press.
  int32_t repeats = 0;
};

// The game window asked for: its game area, colour depth and mode, and the
// colour its game area is first filled with (red in the low byte).
struct GameWindowSettings {
  int32_t width = 0;
  int32_t height = 0;
  int32_t bitsperpixel = 0;
  bool fullscreen = true;
  int32_t fillcolour = 0;
};

// One line of text over the game, as the logic side asks for it.
struct TextItem {
  int32_t x = 0;
  int32_t y = 0;
  std::string format;
  int32_t value = 0;  // INT_MIN: none
  Rgb colour;
  std::string fontname;
  int32_t height = 0;
  bool bold = false;
  bool italic = false;
  bool shadow = false;
  int32_t shadowdx = 0;
  int32_t shadowdy = 0;
  Rgb shadowcolour;
  int32_t alignment = 0;  // bits: 1 centred x, 2 centred y, 4 and 8 from the screen centre
};

class FrameDevices {
 public:
  virtual ~FrameDevices() = default;

  // ---- the game window (window thread)
  // Opens the window and sets up the display and the sound: the bits per
  // pixel the display got (a mode fall-back may lower them), or nothing when
  // the display could not be set up (its failing step has been reported).
  virtual std::optional<int32_t> CreateGameWindow(const GameWindowSettings& window) {
    return window.bitsperpixel;
  }

  // The oldest waiting message of the game window, taken off the queue.
  virtual std::optional<WindowMessage> TakeMessage() { return std::nullopt; }

  // Drawing into the back buffer. `DrawLayer` gets the layer position that the
  // logic side answered for this frame; `DrawObject` gets every object the
  // frame draws, in drawing order (active, not blinked out, in the layer being
  // drawn), with the view it is drawn in; clipping, offsets and mirroring are
  // the device's.
  virtual void FillGameArea(int32_t colour) { (void)colour; }
  virtual void DrawLayer(const LayerEntry& layer, int32_t layerx, int32_t layery) {
    (void)layer, (void)layerx, (void)layery;
  }
  virtual void DrawObject(const ObjectEntry& object, int32_t viewx, int32_t viewy) {
    (void)object, (void)viewx, (void)viewy;
  }
  // A line of text over the game (logic thread, inside EvTextItems).
  virtual void DrawText(const TextItem& text) { (void)text; }

  // Presenting and the wipes.
  virtual void FlipDisplay() {}
  virtual void PresentRect(const GameRect& rect) { (void)rect; }
  virtual void FillRectBlack(bool front, const GameRect& rect) { (void)front, (void)rect; }
  virtual void ClearFrontSurface() {}

  // ---- game bitmaps
  // The picture of the named file, stretched to width x height; none when it
  // cannot be had (reported by name).
  virtual std::shared_ptr<GamePicture> LoadPicture(const std::string& name, int32_t width,
                                                   int32_t height) {
    (void)name, (void)width, (void)height;
    return nullptr;
  }

  // ---- sound samples
  // Whether the sound device is open, or still opening (samples can be made,
  // and are played once it is open).
  virtual bool SoundEnabled() const { return false; }
  // The buffers of a sample from the named WAV file, `count` plays of it at
  // once; none when they cannot be made (reported by name).
  virtual std::shared_ptr<SoundBufferSet> CreateSoundBuffers(const std::string& name,
                                                             int32_t count) {
    (void)name, (void)count;
    return nullptr;
  }
  // A due sound play of the sample `id` (volume and pan in hundredths of a
  // decibel).
  virtual void PlaySample(int32_t id, int32_t volume, int32_t pan, int32_t frequency) {
    (void)id, (void)volume, (void)pan, (void)frequency;
  }

  // ---- music
  // Opens the named piece and plays it from the start, with notification of
  // its end when it loops; false when it cannot be played.
  virtual bool PlayMusic(const std::string& name, bool loop) {
    (void)name, (void)loop;
    return false;
  }
  // Closes the music; false when that failed.
  virtual bool StopMusic() { return false; }
  // The music has played to its end: replay it from the start.
  virtual void ReplayMusic() {}

  // The game window's release, after the runtime has dropped its events,
  // objects, layers, animations and bitmaps.
  virtual void ReleaseDevices() {}
};

}  // namespace vesk

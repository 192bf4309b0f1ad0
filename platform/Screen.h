// The game window and its display: set up in steps that can each fail,
// shows finished frames, and hands over the window's messages one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/Surface16.h"

namespace vesk {

// The set-up steps of a display, in the order they are taken.
enum class DisplayStep {
  CreateDevice,
  CooperativeLevel,
  FrontSurface,
  CreateClipper,
  ClipperWindow,
  ClipperOnFront,
  BackBuffer,
  Palette,
};

struct ScreenMessage {
  enum class Kind { KeyPressed, KeyReleased, Close, Paint };
  Kind kind = Kind::Close;
  int32_t virtualKey = 0;  // KeyPressed, KeyReleased
  bool repeat = false;     // KeyPressed: sent by the system's key repeat
  // KeyPressed: the key strokes it stands for, itself and the repeats that
  // came while it was waiting (MessageQueue).
  int32_t count = 1;
  // KeyReleased: the repeats of the key that were still waiting when it was
  // let go, taken in by the release so that they cost no frame of their own.
  int32_t repeatsBefore = 0;
  friend bool operator==(const ScreenMessage&, const ScreenMessage&) = default;
};

class Screen {
 public:
  virtual ~Screen() = default;
  // Opens the game window of width x height game pixels: full screen over the
  // desktop, or a window on it. False when no window can be made, with the
  // reason said on stderr.
  virtual bool openWindow(std::string_view title, int32_t width, int32_t height,
                          bool fullscreen) = 0;
  virtual void closeWindow() = 0;
  // Takes one set-up step of the display; false when it failed.
  virtual bool perform(DisplayStep step) = 0;
  // Asks for a display mode; false when the display has no such mode.
  virtual bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) = 0;
  // Releases what the set-up steps made (the window stays).
  virtual void releaseDisplay() = 0;
  virtual void showCursor(bool shown) = 0;
  // Shows the whole picture, scaled to the window. In full screen this also
  // paces the game: at most one picture per 1/60 s (not when headless).
  virtual void present(const Surface16& picture) = 0;
  // The window's next message, if one is waiting.
  virtual std::optional<ScreenMessage> poll() = 0;
};

}  // namespace vesk

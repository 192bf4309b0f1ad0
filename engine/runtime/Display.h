// The display of the game window: the set-up steps with their failure
// messages and the display-mode fall-backs, the front and back buffers, the
// game area within them, fills and presenting.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/FrameDevices.h"
#include "platform/Screen.h"
#include "platform/Surface16.h"

namespace vesk {

class Display {
 public:
  explicit Display(Screen& screen) : screen_(screen) {}

  // Sets the display up for a game area of width x height; bitsperpixel may
  // be lowered to 8 by a mode fall-back. False after a failed step, which has
  // been reported by its message and undone (the window is closed too).
  bool Init(int32_t width, int32_t height, int32_t& bitsperpixel, bool fullscreen);
  void Release();
  bool ready() const { return ready_; }

  void ClearFrontSurface();
  void FillGameArea(uint16_t value);
  void FillRectBlack(bool front, const GameRect& rect);
  // Full screen: swaps front and back and shows the new front.
  void Flip();
  // Copies the rectangle of the back buffer onto the front and shows it.
  void PresentRect(const GameRect& rect);

  Surface16& back() { return back_; }
  const Surface16& back() const { return back_; }
  const Surface16& front() const { return front_; }
  int32_t gameareax() const { return gameareax_; }
  int32_t gameareay() const { return gameareay_; }
  // The game area in buffer coordinates.
  Rect gamearea() const {
    return {gameareax_, gameareay_, gameareax_ + width_, gameareay_ + height_};
  }
  // A game-area rectangle in buffer coordinates.
  Rect shifted(const GameRect& r) const {
    return {r.left + gameareax_, r.top + gameareay_, r.right + gameareax_, r.bottom + gameareay_};
  }

 private:
  bool Fail(const std::string& message);
  bool SetMode(int32_t width, int32_t height, int32_t bits);

  Screen& screen_;
  bool ready_ = false;
  bool fullscreen_ = true;
  int32_t width_ = 0, height_ = 0;
  int32_t modewidth_ = 0, modeheight_ = 0;
  int32_t gameareax_ = 0, gameareay_ = 0;
  Surface16 front_;
  Surface16 back_;
};

}  // namespace vesk

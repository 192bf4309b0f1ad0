/*
 * Brings up the display through the screen in a fixed order of steps and keeps a front and a back
 * 16-bit surface for it. Init first releases what is held, then creates the device, sets the mode,
 * makes the front surface, the clipper and the back buffer, and in 8-bit fullscreen the palette.
 * Any failing step goes through Fail, which releases everything, closes the window and reports.
 * Flip and PresentRect do nothing until Init has succeeded.
 */
#include "engine/runtime/Display.h"

#include <algorithm>
#include <utility>

#include "platform/Report.h"

namespace vesk {

// Always answers false, so each failing step can `return Fail(...)` and leave no surfaces and
// ready_ false.
bool Display::Fail(const std::string& message) {
  Release();
  screen_.closeWindow();
  warning(message);
  return false;
}

// The mode size is recorded before the attempt, so after a fallback the game-area offsets use the
// mode actually tried last.
bool Display::SetMode(int32_t width, int32_t height, int32_t bits) {
  modewidth_ = width;
  modeheight_ = height;
  return screen_.setDisplayMode(width, height, bits);
}

bool Display::Init(int32_t width, int32_t height, int32_t& bitsperpixel, bool fullscreen) {
  Release();
  width_ = width;
  height_ = height;
  fullscreen_ = fullscreen;
  if (width <= 0 || height <= 0) return Fail("IDirectDraw_SetDisplayMode failed");
  if (!screen_.perform(DisplayStep::CreateDevice)) return Fail("DirectDrawCreate failed");
  if (!screen_.perform(DisplayStep::CooperativeLevel))
    return Fail("IDirectDraw_SetCooperativeLevel failed");
  modewidth_ = width;
  modeheight_ = height;
  bool moded = true;
  if (fullscreen) {
    screen_.showCursor(false);
    const int32_t requested = bitsperpixel;
    moded = SetMode(width, height, bitsperpixel);
    // For a 320 x 240 game at 16 bits the tries run 320x240x16, 320x240x8, 640x480x16, 640x480x8;
    // bitsperpixel is left at the depth of the last try.
    if (!moded && bitsperpixel > 8) {
      bitsperpixel = 8;
      moded = SetMode(width, height, 8);
    }
    if (!moded && (width < 640 || height < 480)) {
      bitsperpixel = requested;
      moded = SetMode(640, 480, bitsperpixel);
      if (!moded && bitsperpixel > 8) {
        bitsperpixel = 8;
        moded = SetMode(640, 480, 8);
      }
    }
    // A 320 x 240 game in a 640 x 480 mode sits at offset 160, 120.
    gameareax_ = (modewidth_ - width) / 2;
    gameareay_ = (modeheight_ - height) / 2;
  } else {
    gameareax_ = gameareay_ = 0;
  }
  if (!moded) return Fail("IDirectDraw_SetDisplayMode failed");
  if (!screen_.perform(DisplayStep::FrontSurface))
    return Fail("IDirectDraw_CreateSurface failed (lpDDSFront)");
  // Fullscreen, the front surface covers the whole mode; windowed, only the game area. The back
  // buffer copies its size.
  front_ = fullscreen ? Surface16(modewidth_, modeheight_) : Surface16(width, height);
  if (!screen_.perform(DisplayStep::CreateClipper)) return Fail("IDirectDraw_CreateClipper failed");
  if (!screen_.perform(DisplayStep::ClipperWindow))
    return Fail("IDirectDrawClipper_SetHWnd failed");
  if (!screen_.perform(DisplayStep::ClipperOnFront))
    return Fail("IDirectDrawClipper_SetClipper failed");
  if (!screen_.perform(DisplayStep::BackBuffer))
    return Fail(fullscreen ? "IDirectDrawSurface_GetAttachedSurface failed"
                           : "IDirectDrawClipper_CreateSurface failed (lpDDSBack)");
  back_ = Surface16(front_.width(), front_.height());
  if (fullscreen && bitsperpixel == 8 && !screen_.perform(DisplayStep::Palette))
    return Fail("DDMakeDefaultPalette failed");
  ready_ = true;
  return true;
}

void Display::Release() {
  screen_.releaseDisplay();
  front_ = Surface16();
  back_ = Surface16();
  ready_ = false;
}

void Display::ClearFrontSurface() { front_.fill(0); }

void Display::FillGameArea(uint16_t value) { back_.fill(gamearea(), value); }

void Display::FillRectBlack(bool front, const GameRect& rect) {
  (front ? front_ : back_).fill(shifted(rect), 0);
}

void Display::Flip() {
  if (!ready_) return;
  // After the swap the back buffer holds the frame shown before.
  std::swap(front_, back_);
  screen_.present(front_);
}

void Display::PresentRect(const GameRect& rect) {
  if (!ready_) return;
  // The rectangle is clipped to the back buffer, and the same pixels are copied row by row into
  // the front.
  const Rect r = Intersect(shifted(rect), back_.bounds());
  for (int32_t y = r.top; y < r.bottom; ++y)
    std::copy(back_.row(y) + r.left, back_.row(y) + r.right, front_.row(y) + r.left);
  screen_.present(front_);
}

}  // namespace vesk

// The game window on SDL2: the RGB565 picture scaled by whole numbers into a
// desktop-full-screen (or resizable) window, centred. With an OpenGL renderer
// through a streaming texture that the graphics card scales; with the
// software renderer straight into the window's surface, in its own format.
// Used on the window thread only, as SDL wants.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/FramePacer.h"
#include "platform/FramebufferPicture.h"
#include "platform/OpenGlCheck.h"
#include "platform/PixelTable.h"
#include "platform/RendererChoice.h"
#include "platform/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace vesk {

// The flags the window's renderer is made with, for the display's refresh
// rate (0 where SDL does not know it): vertical sync only where it keeps the
// game's 60 frames a second (VsyncKeepsPace).
uint32_t SdlRendererFlags(int refreshHz);

class SdlScreen final : public Screen {
 public:
  // `openGl`: the OpenGL check the program started at its beginning, told
  // the way and asked when the choice of renderer comes to OpenGL; without
  // one (or where it was not started) the screen starts its own then.
  explicit SdlScreen(OpenGlCheck* openGl = nullptr);
  ~SdlScreen() override;
  SdlScreen(const SdlScreen&) = delete;
  SdlScreen& operator=(const SdlScreen&) = delete;

  bool openWindow(std::string_view title, int32_t width, int32_t height, bool fullscreen) override;
  void closeWindow() override;
  bool perform(DisplayStep step) override;
  bool setDisplayMode(int32_t width, int32_t height, int32_t bitsPerPixel) override;
  void releaseDisplay() override;
  void showCursor(bool shown) override;
  void present(const Surface16& picture) override;
  std::optional<ScreenMessage> poll() override;

  // True when SDL runs without a display (the dummy or offscreen driver).
  bool headless() const { return headless_; }
  // The renderer the window draws with, once the display is made.
  const RendererChoice& renderers() const { return renderers_; }

 private:
  bool displayReady() const { return renderer_ != nullptr || surface_ != nullptr; }
  void makeDisplay(const RendererChoice& choice);
  bool makeTexture(int32_t width, int32_t height);
  SDL_Renderer* makeRenderer(const RendererChoice& choice);
  void presentWithRenderer(const Surface16& picture);
  void presentOnSurface(const Surface16& picture);

  // The check's verdict on OpenGL by that way (SdlOpenGlWay).
  OpenGlVerdict openGlVerdict(std::optional<OpenGlWay> way);

  OpenGlCheck* openGl_;
  OpenGlCheck ownCheck_;
  bool videoReady_ = false;
  bool headless_ = false;
  bool fullscreen_ = true;
  RendererChoice renderers_;  // what the window was made for
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int32_t modeWidth_ = 0;
  int32_t modeHeight_ = 0;
  int32_t textureWidth_ = 0;
  int32_t textureHeight_ = 0;
  // With the software renderer: the window's surface last presented into
  // (null with a renderer of SDL's), the table made for its format, and what
  // the surface holds.
  SDL_Surface* surface_ = nullptr;
  std::optional<PixelTable> table_;
  uint32_t tableFormat_ = 0;  // the SDL pixel format the table was made for
  FramebufferPresenter framebuffer_;
  FramePacer pacer_;
};

}  // namespace vesk

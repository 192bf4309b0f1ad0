// The game window on SDL2: an RGB565 streaming texture scaled by whole
// numbers into a desktop-full-screen (or resizable) window, centred.
// Used on the window thread only, as SDL wants.
#pragma once

#include <string>

#include "platform/FramePacer.h"
#include "platform/RendererChoice.h"
#include "platform/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace vesk {

class SdlScreen final : public Screen {
 public:
  SdlScreen();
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

 private:
  bool makeTexture(int32_t width, int32_t height);
  SDL_Renderer* makeRenderer(const RendererChoice& choice);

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
  FramePacer pacer_;
};

}  // namespace vesk

#include "platform/SdlScreen.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/Keys.h"
#include "platform/Report.h"

namespace vesk {
namespace {

bool IsHeadlessDriver(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen";
}

// True when the video driver was named in SDL_VIDEODRIVER (a list of names,
// separated by commas).
bool AskedForDriver(std::string_view driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  std::string_view names = asked != nullptr ? asked : "";
  while (!names.empty()) {
    const size_t comma = names.find(',');
    if (names.substr(0, comma) == driver) return true;
    names = comma == std::string_view::npos ? std::string_view{} : names.substr(comma + 1);
  }
  return false;
}

std::string NoDisplayReason() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  std::string text = "no display could be reached (";
  text += display != nullptr ? "DISPLAY=" + std::string(display) : "DISPLAY is not set";
  if (wayland != nullptr) text += ", WAYLAND_DISPLAY=" + std::string(wayland);
  text += "): the game window cannot be shown";
  return text;
}

// The index of the render driver of that name; -1 when SDL has none.
int RenderDriverIndex(std::string_view name) {
  const int count = SDL_GetNumRenderDrivers();
  for (int i = 0; i < count; ++i) {
    SDL_RendererInfo info;
    if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name != nullptr && name == info.name)
      return i;
  }
  return -1;
}

}  // namespace

SdlScreen::SdlScreen() = default;

SdlScreen::~SdlScreen() { closeWindow(); }

bool SdlScreen::openWindow(std::string_view title, int32_t width, int32_t height, bool fullscreen) {
  closeWindow();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    warning(NoDisplayReason() + " (" + SDL_GetError() + ")");
    return false;
  }
  videoReady_ = true;
  const char* driver = SDL_GetCurrentVideoDriver();
  headless_ = driver != nullptr && IsHeadlessDriver(driver);
  if (headless_ && !AskedForDriver(driver)) {
    // SDL falls back to a driver without a screen by itself when it reaches
    // no display: a game nobody can see would run on unseen, for ever.
    warning(NoDisplayReason());
    closeWindow();
    return false;
  }
  fullscreen_ = fullscreen;
  // Only keys, closing and exposure matter; the rest would crowd the one
  // message the frame loop takes per frame.
  for (Uint32 type : {SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP, SDL_MOUSEWHEEL,
                      SDL_TEXTINPUT, SDL_TEXTEDITING, SDL_KEYMAPCHANGED})
    SDL_EventState(type, SDL_IGNORE);
  SDL_StopTextInput();
  const std::string caption(title);
  Uint32 flags = SDL_WINDOW_SHOWN;
  int w = width;
  int h = height;
  SDL_DisplayMode desktop;
  if (fullscreen) {
    // At the desktop's size from the start, so the picture is scaled to its
    // final size even where the switch to full screen comes late or not at all.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_BORDERLESS;
    if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0) {
      w = desktop.w;
      h = desktop.h;
    }
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
    w *= 2;
    h *= 2;
  }
  const int x = fullscreen ? 0 : SDL_WINDOWPOS_CENTERED;
  const int y = fullscreen ? 0 : SDL_WINDOWPOS_CENTERED;
  // Made once, with what the renderer needs: SDL would otherwise destroy the
  // window and make another when the renderer comes, and what was sent to
  // the first one (a request to close) would be lost. Where OpenGL cannot
  // be had, the window takes the software renderer, which draws into it as
  // it is.
  if (!headless_)
    window_ = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
  if (window_ == nullptr) window_ = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
  if (window_ == nullptr) warning(std::string("the window cannot be made: ") + SDL_GetError());
  return window_ != nullptr;
}

void SdlScreen::closeWindow() {
  releaseDisplay();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoReady_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  videoReady_ = false;
  // The last of SDL to go takes SDL's own state (hints, event queue) with it.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlScreen::perform(DisplayStep step) {
  if (window_ == nullptr) return false;
  if (step == DisplayStep::CreateDevice && renderer_ == nullptr) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // Only renderers that take the window as it was made (see openWindow).
    const int gl =
        (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) != 0 ? RenderDriverIndex("opengl") : -1;
    if (gl >= 0)
      renderer_ =
          SDL_CreateRenderer(window_, gl, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer_ == nullptr) {
      const int software = RenderDriverIndex("software");
      if (software >= 0) renderer_ = SDL_CreateRenderer(window_, software, SDL_RENDERER_SOFTWARE);
    }
    return renderer_ != nullptr;
  }
  // The other steps have nothing to make: the surfaces are our own buffers,
  // and 16-bit pictures need no palette.
  return renderer_ != nullptr;
}

bool SdlScreen::setDisplayMode(int32_t width, int32_t height, int32_t /*bitsPerPixel*/) {
  // Any mode is had by scaling, at any depth.
  if (renderer_ == nullptr || width <= 0 || height <= 0) return false;
  modeWidth_ = width;
  modeHeight_ = height;
  SDL_RenderSetLogicalSize(renderer_, width, height);
  SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  return true;
}

bool SdlScreen::makeTexture(int32_t width, int32_t height) {
  if (texture_ != nullptr && textureWidth_ == width && textureHeight_ == height) return true;
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB565, SDL_TEXTUREACCESS_STREAMING,
                               width, height);
  textureWidth_ = texture_ != nullptr ? width : 0;
  textureHeight_ = texture_ != nullptr ? height : 0;
  return texture_ != nullptr;
}

void SdlScreen::releaseDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  textureWidth_ = textureHeight_ = 0;
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
}

void SdlScreen::showCursor(bool shown) {
  if (videoReady_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::present(const Surface16& picture) {
  // Headless, nobody sees the window: the picture stays in our own buffers.
  if (headless_ || renderer_ == nullptr || picture.bounds().empty()) return;
  if (!makeTexture(picture.width(), picture.height())) return;
  SDL_UpdateTexture(texture_, nullptr, picture.pixels().data(), picture.width() * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  pacer_.wait();
}

std::optional<ScreenMessage> SdlScreen::poll() {
  if (!videoReady_) return std::nullopt;
  SDL_Event e;
  while (SDL_PollEvent(&e) != 0) {
    switch (e.type) {
      case SDL_QUIT: return ScreenMessage{ScreenMessage::Kind::Close, 0, false};
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int32_t vk = VirtualKeyFromSdl(e.key.keysym.sym);
        if (vk == 0) break;
        if (e.type == SDL_KEYDOWN)
          return ScreenMessage{ScreenMessage::Kind::KeyPressed, vk, e.key.repeat != 0};
        return ScreenMessage{ScreenMessage::Kind::KeyReleased, vk, false};
      }
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_ != nullptr &&
            modeWidth_ > 0) {
          // Scale again for the window's new size.
          SDL_RenderSetLogicalSize(renderer_, modeWidth_, modeHeight_);
        }
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
          return ScreenMessage{ScreenMessage::Kind::Paint, 0, false};
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The texture's contents (or the texture) went; the next present makes it again.
        if (texture_ != nullptr) SDL_DestroyTexture(texture_);
        texture_ = nullptr;
        textureWidth_ = textureHeight_ = 0;
        break;
      default: break;
    }
  }
  return std::nullopt;
}

}  // namespace vesk

#include "platform/SdlScreen.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/DrawingFailure.h"
#include "platform/DriverNames.h"
#include "platform/Keys.h"
#include "platform/QuoteForMessage.h"
#include "platform/Report.h"
#include "platform/SharedLibrary.h"
#include "platform/XErrorTrap.h"
#include "platform/XlibCalls.h"

namespace vesk {
namespace {

// Xlib ends the process when its connection to the X server breaks (the
// server went away), with a message of its own that is at times two lines:
// the game says its one line instead, and ends with status 1 as Xlib would.
int LostXConnection(xlib::Display*) {
  fatalError("the connection to the X display was lost (" + SettingForMessage("DISPLAY") + ")");
}

bool IsHeadlessDriver(std::string_view driver) {
  return driver == "dummy" || driver == "offscreen";
}

// True when the video driver was named in SDL_VIDEODRIVER.
bool AskedForDriver(std::string_view driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked != nullptr && ListNamesDriver(asked, driver);
}

// `asked`: the drivers SDL_VIDEODRIVER names, which SDL has; empty when it
// tried its own.
std::string NoDisplayReason(std::string_view asked = {}) {
  std::string text = "no display could be reached";
  if (!asked.empty()) text += " with SDL_VIDEODRIVER=" + QuoteForMessage(asked);
  text += " (" + SettingForMessage("DISPLAY");
  if (std::getenv("WAYLAND_DISPLAY") != nullptr)
    text += ", " + SettingForMessage("WAYLAND_DISPLAY");
  text += "): the game window cannot be shown";
  return text;
}

// Why SDL's video did not start: SDL_VIDEODRIVER names no driver SDL has, or
// no display could be reached.
std::string WhyVideoCannotStart() {
  const std::string sdlReason = EscapedForMessage(SDL_GetError());
  const char* hint = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  const std::string asked = hint != nullptr ? hint : "";
  const std::string why =
      UnknownVideoDriver(asked, DriverList(SDL_GetNumVideoDrivers(), SDL_GetVideoDriver));
  return why.empty() ? NoDisplayReason(asked) + " (" + sdlReason + ")" : why;
}

std::optional<std::string> HintValue(const char* name) {
  const char* value = SDL_GetHint(name);
  return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

RendererChoice SoftwareOnOwnFramebuffer() { return {"software", "", {}}; }

// The name of SDL's render driver at that index; null where SDL cannot say.
const char* RenderDriverName(int index) {
  SDL_RendererInfo info;
  return SDL_GetRenderDriverInfo(index, &info) == 0 ? info.name : nullptr;
}

// SDL's render drivers, in its own order of preference.
std::vector<std::string> RenderDriverNames() {
  return DriverList(SDL_GetNumRenderDrivers(), RenderDriverName);
}

// The index of the render driver of that name; -1 when SDL has none.
int RenderDriverIndex(std::string_view name) {
  const std::vector<std::string> names = RenderDriverNames();
  const auto found = std::find(names.begin(), names.end(), name);
  return found != names.end() ? static_cast<int>(found - names.begin()) : -1;
}

// The context attributes the next OpenGL window is made with.
void SetGlContext(const GlContext& gl) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gl.es ? SDL_GL_CONTEXT_PROFILE_ES : 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, gl.major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gl.minor);
}

// True unless SDL knows no pixel format of the screen (an X screen of depth 8
// or 30): its software drawing then has none to draw in.
bool SoftwareDrawsHere() {
  SDL_DisplayMode desktop;
  return SDL_GetDesktopDisplayMode(0, &desktop) != 0 || desktop.format != SDL_PIXELFORMAT_UNKNOWN;
}

// Why SDL's own check of the renderer says it cannot draw into a window
// here; empty when it can. An OpenGL renderer can where its library loads for
// its kind of context (on X, where the server has GLX); the software renderer
// where SDL knows the screen's pixel format. SDL's check makes an OpenGL
// context on X: an X error it raises (a server that refuses indirect GLX) is
// the answer, not the end of the game.
std::string WhyRendererCannotRunHere(std::string_view renderer) {
  if (renderer == "software") return SoftwareDrawsHere() ? "" : UnknownScreenFormat();
  const std::optional<GlContext> gl = GlContextOf(renderer);
  if (!gl) return "the game makes no window for it";
  SetGlContext(*gl);
  const SharedLibrary x("libX11.so.6", true);  // SDL's own, where its X driver runs
  XErrorTrap trap(x);
  if (SDL_GL_LoadLibrary(nullptr) != 0) return SDL_GetError();
  // The window loads it again, from what stays mapped.
  SDL_GL_UnloadLibrary();
  return trap.firstError();
}

// True when one of SDL's OpenGL renderers can draw into a window here.
bool OpenGlRunsHere() {
  for (const std::string& renderer : RenderDriverNames())
    if (GlContextOf(renderer) && WhyRendererCannotRunHere(renderer).empty()) return true;
  return false;
}

// The way SDL reaches OpenGL with the video driver it started.
std::optional<OpenGlWay> SdlOpenGlWay() {
  const char* video = SDL_GetCurrentVideoDriver();
  return WayOfVideoDriver(video != nullptr ? video : "",
                          SDL_GetHintBoolean(SDL_HINT_VIDEO_X11_FORCE_EGL, SDL_FALSE) == SDL_TRUE);
}

// The refresh rate of the display the window is on; 0 where SDL does not know it.
int RefreshRateOf(SDL_Window* window) {
  SDL_DisplayMode display{};
  const int shown = SDL_GetWindowDisplayIndex(window);
  if (shown < 0 || SDL_GetDesktopDisplayMode(shown, &display) != 0) return 0;
  return display.refresh_rate;
}

}  // namespace

uint32_t SdlRendererFlags(int refreshHz) {
  Uint32 flags = SDL_RENDERER_ACCELERATED;
  if (VsyncKeepsPace(refreshHz)) flags |= SDL_RENDERER_PRESENTVSYNC;
  return flags;
}

SdlScreen::SdlScreen(OpenGlCheck* openGl) : openGl_(openGl) {}

OpenGlVerdict SdlScreen::openGlVerdict(std::optional<OpenGlWay> way) {
  // A video driver the check has no way for: nothing to ask, nothing started.
  if (!way) return OpenGlCheck().verdict(way);
  if (openGl_ != nullptr && openGl_->started()) return openGl_->verdict(way);
  // The program started none, its answer seeming not to matter at the start;
  // it matters here, so the screen starts one of its own.
  if (!ownCheck_.started()) ownCheck_ = OpenGlCheck::StartAlways();
  return ownCheck_.verdict(way);
}

SdlScreen::~SdlScreen() { closeWindow(); }

bool SdlScreen::openWindow(std::string_view title, int32_t width, int32_t height, bool fullscreen) {
  closeWindow();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The handler is set before SDL's video connects, in the libX11 that SDL
  // then loads too (a server can go while SDL starts); held until SDL has
  // it, the library stays loaded with the handler where SDL takes X11.
  const SharedLibrary x11("libX11.so.6");
  if (const auto set = x11.find<xlib::SetIoErrorHandler>("XSetIOErrorHandler"))
    set(&LostXConnection);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    warning(WhyVideoCannotStart());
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
  // The renderer is chosen first and the window made once, with what that
  // renderer needs: SDL would otherwise destroy the window and make another
  // when the renderer comes, and what was sent to the first one (a request
  // to close) would be lost. Headless, nothing is shown: the software
  // renderer on the window's own framebuffer, and no OpenGL.
  // OpenGL drawn by the processor is passed over: the window's own
  // framebuffer costs far less.
  if (headless_) {
    renderers_ = SoftwareOnOwnFramebuffer();
  } else {
    // OpenGL as the check finds it, asked (through the way SDL took, SDL's
    // own connection made) and waited for only when the choice comes to OpenGL.
    const std::optional<OpenGlWay> way = SdlOpenGlWay();
    renderers_ = ChooseRenderer(
        {HintValue(SDL_HINT_RENDER_DRIVER), HintValue(SDL_HINT_FRAMEBUFFER_ACCELERATION)},
        RenderDriverNames(),
        OpenGlRendererProbe([this, way] { return openGlVerdict(way); }, WhyRendererCannotRunHere));
  }
  // What the choice has to say is said once the window is made, after the
  // round trips that make it: where the X server went while OpenGL was asked
  // about (the check then ended without an answer), the lost connection
  // ends the game there with its one line, and no word of the check's end.
  std::vector<std::string> said = renderers_.notes;
  const auto say = [&said] {
    for (const std::string& line : said) warning(line);
  };
  if (renderers_.renderer.empty()) {
    say();
    closeWindow();
    return false;
  }
  if (const std::optional<GlContext> gl = GlContextOf(renderers_.windowRenderer())) {
    SetGlContext(*gl);
    window_ = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags | SDL_WINDOW_OPENGL);
    if (window_ == nullptr) {
      said.push_back("the game window cannot be made for the " + renderers_.windowRenderer() +
                     " renderer (" + SDL_GetError() +
                     "); the game draws with the software renderer");
      renderers_ = SoftwareOnOwnFramebuffer();
    }
  }
  if (window_ == nullptr) window_ = SDL_CreateWindow(caption.c_str(), x, y, w, h, flags);
  if (window_ == nullptr)
    said.push_back(std::string("the window cannot be made: ") + SDL_GetError());
  say();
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
  if (step == DisplayStep::CreateDevice && !displayReady()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    makeDisplay(renderers_);
    const bool triedOpenGl = renderers_.renderer != "software";
    if (!displayReady() && triedOpenGl) {
      // Into the same window: a renderer that needs another would make it again.
      warning("the " + renderers_.renderer + " renderer failed (" + SDL_GetError() +
              "); the game draws with the software renderer");
      renderers_ = SoftwareOnOwnFramebuffer();
      makeDisplay(renderers_);
    }
    if (!displayReady()) {
      const std::string why = SDL_GetError();
      warning(DrawingFailureLine(
          why, SoftwareDrawsHere(),
          SuggestsOpenGl(HintValue(SDL_HINT_RENDER_DRIVER), triedOpenGl, OpenGlRunsHere)));
    }
    return displayReady();
  }
  // The other steps have nothing to make: the surfaces are our own buffers,
  // and 16-bit pictures need no palette.
  return displayReady();
}

void SdlScreen::makeDisplay(const RendererChoice& choice) {
  if (choice.renderer != "software") {
    renderer_ = makeRenderer(choice);
    return;
  }
  // The software case needs no renderer of SDL's: the game's picture goes
  // straight into the window's surface. SDL decides what that surface is
  // when it is first asked for, reading this setting: a hardware renderer
  // behind it only where one was chosen (and the window made for it), as the
  // player's own setting stands; else the window's own framebuffer.
  if (choice.behind.empty())
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
  surface_ = SDL_GetWindowSurface(window_);
  SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
}

SDL_Renderer* SdlScreen::makeRenderer(const RendererChoice& choice) {
  const int index = RenderDriverIndex(choice.renderer);
  if (index < 0) return nullptr;
  // Vertical sync only where it keeps the 60 frames a second; elsewhere the
  // pacer alone sets the pace. A rate SDL does not know is taken as none.
  return SDL_CreateRenderer(window_, index, SdlRendererFlags(RefreshRateOf(window_)));
}

bool SdlScreen::setDisplayMode(int32_t width, int32_t height, int32_t /*bitsPerPixel*/) {
  // Any mode is had by scaling, at any depth.
  if (!displayReady() || width <= 0 || height <= 0) return false;
  modeWidth_ = width;
  modeHeight_ = height;
  if (renderer_ != nullptr) {
    SDL_RenderSetLogicalSize(renderer_, width, height);
    SDL_RenderSetIntegerScale(renderer_, SDL_TRUE);
  }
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
  // The window's surface goes with the window; the next present clears it again.
  surface_ = nullptr;
  table_.reset();
  framebuffer_.forget();
}

void SdlScreen::showCursor(bool shown) {
  if (videoReady_) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

void SdlScreen::present(const Surface16& picture) {
  // Headless, nobody sees the window: the picture stays in our own buffers.
  if (headless_ || !displayReady() || picture.bounds().empty()) return;
  if (surface_ != nullptr)
    presentOnSurface(picture);
  else
    presentWithRenderer(picture);
  pacer_.wait();
}

void SdlScreen::presentWithRenderer(const Surface16& picture) {
  if (!makeTexture(picture.width(), picture.height())) return;
  SDL_UpdateTexture(texture_, nullptr, picture.pixels().data(), picture.width() * 2);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlScreen::presentOnSurface(const Surface16& picture) {
  // SDL makes the surface anew when the window's size changed.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (surface == nullptr) return;
  const SDL_PixelFormat* format = surface->format;
  if (!table_ || tableFormat_ != format->format) {
    table_.emplace(format->BytesPerPixel, [format](uint8_t r, uint8_t g, uint8_t b) {
      return SDL_MapRGB(format, r, g, b);
    });
    tableFormat_ = format->format;
  }
  if (surface != surface_) framebuffer_.forget();
  surface_ = surface;
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  const Rect changed = framebuffer_.present(
      picture, *table_,
      {surface->pixels, surface->pitch, surface->w, surface->h, format->BytesPerPixel});
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  if (changed.empty()) return;
  const SDL_Rect shown{changed.left, changed.top, changed.width(), changed.height()};
  SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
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
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            e.window.event == SDL_WINDOWEVENT_EXPOSED) {
          // The window's contents may be lost: its borders are cleared again.
          framebuffer_.forget();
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

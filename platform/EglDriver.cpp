/*
 * Checks whether OpenGL ES 2 through EGL can run on the X11 or Wayland display, apart from SDL.
 * AskEgl loads the EGL library named by SDL_VIDEO_EGL_DRIVER, or libEGL.so.1 otherwise. It then
 * opens a native connection of its own, gets and initialises an EGL display on it, and MakeContext
 * makes a context and reads its renderer's name. Each step that fails writes a detail into the
 * OpenGlFound and returns. The state shows how far the check went: Unreached where no connection
 * opened, Refused where EGL started but gave no context, Direct once a context exists.
 */
#include "platform/EglDriver.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/SharedLibrary.h"
#include "platform/XErrorTrap.h"
#include "platform/XlibCalls.h"

namespace vesk {
namespace {

// EGL's own declarations, as far as the questions need them.
using EglDisplay = void*;
using EglConfig = void*;
using EglContext = void*;
using EglBoolean = unsigned;
using EglInt = int32_t;
using EglAttrib = intptr_t;
using EglGetProcAddress = void* (*)(const char*);
using EglGetPlatformDisplay = EglDisplay (*)(unsigned platform, void* native, const EglAttrib*);
using EglGetPlatformDisplayExt = EglDisplay (*)(unsigned platform, void* native, const EglInt*);
using EglInitialize = EglBoolean (*)(EglDisplay, EglInt*, EglInt*);
using EglTerminate = EglBoolean (*)(EglDisplay);
using EglBindApi = EglBoolean (*)(unsigned api);
using EglChooseConfig = EglBoolean (*)(EglDisplay, const EglInt*, EglConfig*, EglInt, EglInt*);
using EglCreateContext = EglContext (*)(EglDisplay, EglConfig, EglContext, const EglInt*);
using EglMakeCurrent = EglBoolean (*)(EglDisplay, void* draw, void* read, EglContext);
using EglGetError = EglInt (*)();
using EglGetDisplayDriverName = const char* (*)(EglDisplay);  // EGL_MESA_query_driver
using GetString = const unsigned char* (*)(unsigned name);

constexpr EglInt kEglNone = 0x3038;
constexpr EglInt kEglRenderableType = 0x3040;
constexpr EglInt kEglOpenGlEs2Bit = 0x0004;
constexpr EglInt kEglContextClientVersion = 0x3098;
constexpr unsigned kEglOpenGlEsApi = 0x30A0;
constexpr unsigned kEglPlatformX11 = 0x31D5;      // EGL_PLATFORM_X11_KHR
constexpr unsigned kEglPlatformWayland = 0x31D8;  // EGL_PLATFORM_WAYLAND_KHR
constexpr unsigned kGlRenderer = 0x1F01;

struct WaylandDisplay;
using WlDisplayConnect = WaylandDisplay* (*)(const char*);
using WlDisplayDisconnect = void (*)(WaylandDisplay*);

// Called right after a failing EGL call. Without eglGetError the code shows as "0x0000".
std::string EglError(EglGetError error) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", error != nullptr ? error() : 0);
  return std::string("EGL error ") + code;
}

// A connection of our own to the display the way names, for EGL to use.
class NativeDisplay {
 public:
  // native_ stays null where the library, its symbol or the connection is missing. A null name
  // connects to the display the environment names.
  explicit NativeDisplay(OpenGlWay way)
      : wayland_(way == OpenGlWay::EglOnWayland),
        library_(wayland_ ? "libwayland-client.so.0" : "libX11.so.6") {
    if (wayland_) {
      if (const auto connect = library_.find<WlDisplayConnect>("wl_display_connect"))
        native_ = connect(nullptr);
    } else if (const auto open = library_.find<xlib::OpenDisplay>("XOpenDisplay")) {
      native_ = open(nullptr);
    }
  }
  // Closes the connection through the same library, while library_ is still loaded: members are
  // destroyed only after this body has run.
  ~NativeDisplay() {
    if (native_ == nullptr) return;
    if (wayland_) {
      if (const auto disconnect = library_.find<WlDisplayDisconnect>("wl_display_disconnect"))
        disconnect(static_cast<WaylandDisplay*>(native_));
    } else if (const auto close = library_.find<xlib::CloseDisplay>("XCloseDisplay")) {
      close(static_cast<xlib::Display*>(native_));
    }
  }
  // Copies would close one connection twice.
  NativeDisplay(const NativeDisplay&) = delete;
  NativeDisplay& operator=(const NativeDisplay&) = delete;

  void* native() const { return native_; }
  unsigned platform() const { return wayland_ ? kEglPlatformWayland : kEglPlatformX11; }
  const SharedLibrary& library() const { return library_; }
  bool wayland() const { return wayland_; }

 private:
  // Must be declared before library_, whose initialiser reads it.
  bool wayland_;
  SharedLibrary library_;
  void* native_ = nullptr;
};

// Read on each call, so loading and the messages name the same file.
const char* EglLibraryFile() {
  const char* file = std::getenv("SDL_VIDEO_EGL_DRIVER");
  return file != nullptr ? file : "libEGL.so.1";
}

// EGL's display on the native one: EGL 1.5's call, else the extension's.
EglDisplay PlatformDisplay(const SharedLibrary& egl, const NativeDisplay& native) {
  // EGL 1.5's call takes EglAttrib attributes and the extension's call takes EglInt ones, hence
  // the two terminator arrays.
  if (const auto get = egl.find<EglGetPlatformDisplay>("eglGetPlatformDisplay")) {
    const EglAttrib none[] = {kEglNone};
    return get(native.platform(), native.native(), none);
  }
  const auto address = egl.find<EglGetProcAddress>("eglGetProcAddress");
  // The extension's function is reached only through eglGetProcAddress.
  const auto get =
      address != nullptr
          ? reinterpret_cast<EglGetPlatformDisplayExt>(address("eglGetPlatformDisplayEXT"))
          : nullptr;
  const EglInt none[] = {kEglNone};
  return get != nullptr ? get(native.platform(), native.native(), none) : nullptr;
}

// The context, as SDL's OpenGL ES 2 renderer asks for one, made current
// without a surface to read its renderer's name.
void MakeContext(const SharedLibrary& egl, EglDisplay display, OpenGlFound& found) {
  const auto address = egl.find<EglGetProcAddress>("eglGetProcAddress");
  const auto bind = egl.find<EglBindApi>("eglBindAPI");
  const auto choose = egl.find<EglChooseConfig>("eglChooseConfig");
  const auto create = egl.find<EglCreateContext>("eglCreateContext");
  const auto makeCurrent = egl.find<EglMakeCurrent>("eglMakeCurrent");
  const auto error = egl.find<EglGetError>("eglGetError");
  // Refused is set up front so that every early return below reports it; it becomes Direct once a
  // context is made.
  found.state = OpenGlFound::State::Refused;
  if (address == nullptr || bind == nullptr || choose == nullptr || create == nullptr ||
      makeCurrent == nullptr) {
    found.detail = std::string(EglLibraryFile()) + " lacks what a context needs";
    return;
  }
  // Attribute pairs end at kEglNone. Only one configuration is asked for.
  const EglInt wanted[] = {kEglRenderableType, kEglOpenGlEs2Bit, kEglNone};
  EglConfig config = nullptr;
  EglInt count = 0;
  // The API is bound before choosing. A count of 0 with success still means no configuration
  // matched.
  if (bind(kEglOpenGlEsApi) == 0 || choose(display, wanted, &config, 1, &count) == 0 ||
      count == 0) {
    found.detail = "no EGL configuration for OpenGL ES 2 (" + EglError(error) + ")";
    return;
  }
  const EglInt version[] = {kEglContextClientVersion, 2, kEglNone};
  const EglContext context = create(display, config, nullptr, version);
  if (context == nullptr) {
    found.detail = "no context was made (" + EglError(error) + ")";
    return;
  }
  // Direct holds even where no renderer name is found below.
  found.state = OpenGlFound::State::Direct;
  // makeCurrent is given no surfaces; where it fails, the name comes from the fallback below.
  const auto getString = reinterpret_cast<GetString>(address("glGetString"));
  if (makeCurrent(display, nullptr, nullptr, context) != 0 && getString != nullptr)
    if (const unsigned char* name = getString(kGlRenderer))
      found.driver.renderer = reinterpret_cast<const char*>(name);
  // A name already read makes the fallback unnecessary.
  if (found.driver.renderer) return;
  // Without a current context, Mesa's own name for its driver ("swrast").
  if (const auto driverName =
          reinterpret_cast<EglGetDisplayDriverName>(address("eglGetDisplayDriverName")))
    if (const char* name = driverName(display)) found.driver.renderer = name;
}

}  // namespace

OpenGlFound AskEgl(OpenGlWay way) {
  OpenGlFound found;
  found.way = way;
  // Declared first, so it outlives the native connection and the trap, which are declared after it
  // and destroyed before it.
  const SharedLibrary egl(EglLibraryFile());
  if (!egl.loaded()) {
    found.detail = std::string(EglLibraryFile()) + " does not load";
    return found;
  }
  const NativeDisplay native(way);
  if (native.native() == nullptr) {
    // Without a connection EGL is never asked.
    found.state = OpenGlFound::State::Unreached;
    found.detail = native.wayland() ? "the Wayland display cannot be reached"
                                    : "the X display cannot be reached";
    return found;
  }
  // Errors on the X connection are answers, not the end of the check.
  std::optional<XErrorTrap> trap;
  // Built on the Xlib that NativeDisplay loaded, and ended before that connection closes.
  if (!native.wayland()) trap.emplace(native.library());
  const EglDisplay display = PlatformDisplay(egl, native);
  const auto initialize = egl.find<EglInitialize>("eglInitialize");
  EglInt major = 0;
  EglInt minor = 0;
  // initialize is called only when the display and the function both exist.
  if (display == nullptr || initialize == nullptr || initialize(display, &major, &minor) == 0) {
    found.detail = "EGL does not start on this display (" +
                   EglError(egl.find<EglGetError>("eglGetError")) + ")";
    return found;
  }
  MakeContext(egl, display, found);
  return found;
}

}  // namespace vesk

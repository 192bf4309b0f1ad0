#include "platform/GlxDriver.h"

#include <SDL.h>

namespace vesk {
namespace {

// Xlib's and GLX's own declarations, as far as the query needs them: their
// headers would bring Xlib's macros into the platform layer.
struct XDisplay;
using OpenDisplay = XDisplay* (*)(const char*);
using CloseDisplay = int (*)(XDisplay*);
using DefaultScreen = int (*)(XDisplay*);
using QueryExtension = int (*)(XDisplay*, int*, int*);
using QueryServerString = const char* (*)(XDisplay*, int, int);
using GetProcAddress = void* (*)(const unsigned char*);
using QueryRendererInteger = int (*)(XDisplay*, int screen, int renderer, int attribute,
                                     unsigned* value);
using QueryRendererString = const char* (*)(XDisplay*, int screen, int renderer, int attribute);

constexpr int kGlxVendor = 0x1;
constexpr int kGlxRendererDeviceId = 0x8184;     // GLX_RENDERER_DEVICE_ID_MESA
constexpr int kGlxRendererAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA

// A shared library held open for the scope.
class Library {
 public:
  explicit Library(const char* file) : handle_(SDL_LoadObject(file)) {}
  ~Library() {
    if (handle_ != nullptr) SDL_UnloadObject(handle_);
  }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  template <class Function>
  Function find(const char* name) const {
    return handle_ != nullptr ? reinterpret_cast<Function>(SDL_LoadFunction(handle_, name))
                              : nullptr;
  }

 private:
  void* handle_;
};

// A connection of our own to the display SDL's X driver reaches ($DISPLAY).
class Connection {
 public:
  explicit Connection(const Library& xlib)
      : close_(xlib.find<CloseDisplay>("XCloseDisplay")),
        display_(close_ != nullptr ? Open(xlib) : nullptr) {}
  ~Connection() {
    if (display_ != nullptr) close_(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  XDisplay* display() const { return display_; }

 private:
  static XDisplay* Open(const Library& xlib) {
    const auto open = xlib.find<OpenDisplay>("XOpenDisplay");
    return open != nullptr ? open(nullptr) : nullptr;
  }
  CloseDisplay close_;
  XDisplay* display_;
};

// The driver's answers on an open connection with GLX.
std::optional<OpenGlDriver> Ask(const Library& gl, XDisplay* display, int screen) {
  const auto serverString = gl.find<QueryServerString>("glXQueryServerString");
  const auto procAddress = gl.find<GetProcAddress>("glXGetProcAddressARB");
  if (serverString == nullptr || procAddress == nullptr) return std::nullopt;
  // A call for the screen loads the library's driver for it (libglvnd loads
  // its vendor); the extension's entry points are looked up after, so that
  // they are the driver's own and not stubs that answer nothing.
  if (serverString(display, screen, kGlxVendor) == nullptr) return std::nullopt;
  const auto integer = reinterpret_cast<QueryRendererInteger>(
      procAddress(reinterpret_cast<const unsigned char*>("glXQueryRendererIntegerMESA")));
  const auto string = reinterpret_cast<QueryRendererString>(
      procAddress(reinterpret_cast<const unsigned char*>("glXQueryRendererStringMESA")));
  OpenGlDriver driver;
  unsigned accelerated = 0;
  if (integer != nullptr && integer(display, screen, 0, kGlxRendererAccelerated, &accelerated) != 0)
    driver.accelerated = accelerated != 0;
  if (string != nullptr)
    if (const char* name = string(display, screen, 0, kGlxRendererDeviceId)) driver.renderer = name;
  if (!driver.accelerated && !driver.renderer) return std::nullopt;
  return driver;
}

}  // namespace

std::optional<OpenGlDriver> QueryGlxDriver() {
  const Library xlib("libX11.so.6");
  const char* glFile = SDL_getenv("SDL_OPENGL_LIBRARY");
  const Library gl(glFile != nullptr ? glFile : "libGL.so.1");
  const auto queryExtension = gl.find<QueryExtension>("glXQueryExtension");
  const auto defaultScreen = xlib.find<DefaultScreen>("XDefaultScreen");
  if (queryExtension == nullptr || defaultScreen == nullptr) return std::nullopt;
  const Connection connection(xlib);
  XDisplay* display = connection.display();
  int errorBase = 0;
  int eventBase = 0;
  if (display == nullptr || queryExtension(display, &errorBase, &eventBase) == 0)
    return std::nullopt;
  return Ask(gl, display, defaultScreen(display));
}

}  // namespace vesk

#include "platform/GlxDriver.h"

#include <cstdlib>
#include <string>

#include "platform/SharedLibrary.h"
#include "platform/XErrorTrap.h"
#include "platform/XlibCalls.h"

namespace vesk {
namespace {

using xlib::Display;

// GLX's own declarations, as far as the questions need them.
using FbConfig = void*;
using Context = void*;
using QueryExtension = int (*)(Display*, int*, int*);
using QueryServerString = const char* (*)(Display*, int, int);
using GetProcAddress = void* (*)(const unsigned char*);
using QueryRendererInteger = int (*)(Display*, int screen, int renderer, int attribute,
                                     unsigned* value);
using QueryRendererString = const char* (*)(Display*, int screen, int renderer, int attribute);
using ChooseFbConfig = FbConfig* (*)(Display*, int screen, const int* attributes, int* count);
using CreateNewContext = Context (*)(Display*, FbConfig, int renderType, Context share, int direct);
using IsDirect = int (*)(Display*, Context);
using CreatePbuffer = unsigned long (*)(Display*, FbConfig, const int* attributes);
using MakeContextCurrent = int (*)(Display*, unsigned long draw, unsigned long read, Context);
using GetString = const unsigned char* (*)(unsigned name);

constexpr int kGlxVendor = 0x1;
constexpr int kGlxRendererDeviceId = 0x8184;     // GLX_RENDERER_DEVICE_ID_MESA
constexpr int kGlxRendererAccelerated = 0x8186;  // GLX_RENDERER_ACCELERATED_MESA
constexpr int kGlxDrawableType = 0x8010;
constexpr int kGlxPbufferBit = 0x4;
constexpr int kGlxRenderType = 0x8011;
constexpr int kGlxRgbaBit = 0x1;
constexpr int kGlxRgbaType = 0x8014;
constexpr int kGlxPbufferWidth = 0x8041;
constexpr int kGlxPbufferHeight = 0x8040;
constexpr unsigned kGlRenderer = 0x1F01;

// A connection of our own to the display SDL's X driver reaches ($DISPLAY).
class Connection {
 public:
  explicit Connection(const SharedLibrary& x)
      : close_(x.find<xlib::CloseDisplay>("XCloseDisplay")),
        display_(close_ != nullptr ? Open(x) : nullptr) {}
  ~Connection() {
    if (display_ != nullptr) close_(display_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* display() const { return display_; }

 private:
  static Display* Open(const SharedLibrary& x) {
    const auto open = x.find<xlib::OpenDisplay>("XOpenDisplay");
    return open != nullptr ? open(nullptr) : nullptr;
  }
  xlib::CloseDisplay close_;
  Display* display_;
};

// The library SDL loads for OpenGL on X.
const char* OpenGlLibraryFile() {
  const char* file = std::getenv("SDL_OPENGL_LIBRARY");
  return file != nullptr ? file : "libGL.so.1";
}

// The driver's answers on an open connection with GLX.
std::optional<OpenGlDriver> AskDriver(const SharedLibrary& gl, Display* display, int screen) {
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

// A context as SDL's renderer would make one, on a small buffer of the
// server's: whether it is made, direct, and what its renderer is called.
void MakeContext(const SharedLibrary& gl, const SharedLibrary& x, Display* display, int screen,
                 OpenGlFound& found) {
  const auto choose = gl.find<ChooseFbConfig>("glXChooseFBConfig");
  const auto create = gl.find<CreateNewContext>("glXCreateNewContext");
  const auto isDirect = gl.find<IsDirect>("glXIsDirect");
  const auto pbuffer = gl.find<CreatePbuffer>("glXCreatePbuffer");
  const auto makeCurrent = gl.find<MakeContextCurrent>("glXMakeContextCurrent");
  const auto getString = gl.find<GetString>("glGetString");
  const auto free = x.find<xlib::Free>("XFree");
  found.state = OpenGlFound::State::Refused;
  if (choose == nullptr || create == nullptr || isDirect == nullptr || free == nullptr) {
    found.detail = "the OpenGL library lacks GLX 1.3";
    return;
  }
  XErrorTrap trap(x);
  const int wanted[] = {kGlxDrawableType, kGlxPbufferBit, kGlxRenderType, kGlxRgbaBit, 0};
  int count = 0;
  FbConfig* configs = choose(display, screen, wanted, &count);
  if (configs == nullptr || count == 0) {
    found.detail = "no frame buffer configuration has RGBA";
    if (configs != nullptr) free(configs);
    return;
  }
  const FbConfig config = configs[0];
  free(configs);
  const Context context = create(display, config, kGlxRgbaType, nullptr, 1);
  if (const std::string error = trap.firstError(display); !error.empty() || context == nullptr) {
    found.detail = !error.empty() ? error : "no context was made";
    return;
  }
  if (isDirect(display, context) == 0) {
    found.state = OpenGlFound::State::Indirect;
    return;
  }
  found.state = OpenGlFound::State::Direct;
  // The renderer's name from the context itself (drivers without
  // GLX_MESA_query_renderer).
  if (pbuffer == nullptr || makeCurrent == nullptr || getString == nullptr) return;
  const int size[] = {kGlxPbufferWidth, 1, kGlxPbufferHeight, 1, 0};
  const unsigned long buffer = pbuffer(display, config, size);
  if (buffer != 0 && makeCurrent(display, buffer, buffer, context) != 0 &&
      trap.firstError(display).empty())
    if (const unsigned char* name = getString(kGlRenderer))
      found.driver.renderer = reinterpret_cast<const char*>(name);
}

// The libraries, and a connection to the display with GLX; or why there is none.
class GlxReach {
 public:
  GlxReach() : missing_(why()) {}
  const std::string& missing() const { return missing_; }
  // True where the display refused the connection (or is gone).
  bool unreached() const { return unreached_; }
  const SharedLibrary& x() const { return x_; }
  const SharedLibrary& gl() const { return gl_; }
  Display* display() const { return connection_.display(); }
  int screen() const { return screen_; }

 private:
  std::string why() {
    if (!x_.loaded() || !gl_.loaded())
      return std::string(!x_.loaded() ? "libX11.so.6" : OpenGlLibraryFile()) + " does not load";
    const auto queryExtension = gl_.find<QueryExtension>("glXQueryExtension");
    const auto defaultScreen = x_.find<xlib::DefaultScreen>("XDefaultScreen");
    if (queryExtension == nullptr || defaultScreen == nullptr)
      return std::string(OpenGlLibraryFile()) + " has no GLX";
    unreached_ = display() == nullptr;
    if (unreached_) return "the X display cannot be reached";
    int errorBase = 0;
    int eventBase = 0;
    if (queryExtension(display(), &errorBase, &eventBase) == 0) return "the X server has no GLX";
    screen_ = defaultScreen(display());
    return {};
  }
  const SharedLibrary x_{"libX11.so.6"};
  const SharedLibrary gl_{OpenGlLibraryFile()};
  const Connection connection_{x_};
  int screen_ = 0;
  bool unreached_ = false;
  std::string missing_;
};

}  // namespace

OpenGlFound AskGlx() {
  OpenGlFound found;
  found.way = OpenGlWay::Glx;
  const GlxReach glx;
  found.detail = glx.missing();
  if (glx.unreached()) found.state = OpenGlFound::State::Unreached;
  if (!found.detail.empty()) return found;
  // A driver that answers GLX_MESA_query_renderer is Mesa's own, loaded to
  // draw directly: its answer is enough. Others (indirect GLX, drivers
  // without the query) are asked through a context.
  if (const std::optional<OpenGlDriver> driver = AskDriver(glx.gl(), glx.display(), glx.screen())) {
    found.driver = *driver;
    found.state = OpenGlFound::State::Direct;
    return found;
  }
  MakeContext(glx.gl(), glx.x(), glx.display(), glx.screen(), found);
  return found;
}

}  // namespace vesk

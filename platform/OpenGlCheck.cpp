#include "platform/OpenGlCheck.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/DriverNames.h"
#include "platform/EglDriver.h"
#include "platform/GlxDriver.h"
#include "platform/SharedLibrary.h"
#include "platform/XlibCalls.h"

namespace vesk {
namespace {

bool Named(const char* value) { return value != nullptr && value[0] != '\0'; }

// A hint as SDL reads one for yes or no: set and neither "0" nor "false".
bool HintSaysYes(const char* value) {
  return Named(value) && std::string_view(value) != "0" && !SameDriverName(value, "false");
}

// Xlib ends the process when the connection to the server breaks (the
// server went away): the check's process ends at once, with its own status.
int LostDisplay(xlib::Display*) { ::_exit(3); }

}  // namespace

std::string AskOpenGl(OpenGlWay way) {
  // A context of Mesa's llvmpipe would start a thread a core, only to say
  // its name: none are started in the check's process.
  ::setenv("LP_NUM_THREADS", "0", 1);
  const SharedLibrary x("libX11.so.6");
  if (const auto set = x.find<xlib::SetIoErrorHandler>("XSetIOErrorHandler")) set(&LostDisplay);
  return WriteOpenGlAnswer({way == OpenGlWay::Glx ? AskGlx() : AskEgl(way)});
}

std::vector<OpenGlWay> WaysToAsk(const std::function<const char*(const char*)>& getenv) {
  std::vector<OpenGlWay> ways;
  if (Named(getenv("DISPLAY")))
    ways.push_back(HintSaysYes(getenv("SDL_VIDEO_X11_FORCE_EGL")) ? OpenGlWay::EglOnX11
                                                                  : OpenGlWay::Glx);
  if (Named(getenv("WAYLAND_DISPLAY"))) ways.push_back(OpenGlWay::EglOnWayland);
  return ways;
}

std::optional<OpenGlWay> WayOfVideoDriver(std::string_view driver, bool forceEgl) {
  if (driver == "x11") return forceEgl ? OpenGlWay::EglOnX11 : OpenGlWay::Glx;
  if (driver == "wayland") return OpenGlWay::EglOnWayland;
  return std::nullopt;
}

bool NoOpenGlWayIn(const char* setting) {
  return Named(setting) && !ListNamesDriver(setting, "x11") && !ListNamesDriver(setting, "wayland");
}

bool OpenGlCheckMatters(const std::function<const char*(const char*)>& getenv) {
  if (NoOpenGlWayIn(getenv("SDL_VIDEODRIVER")) || WaysToAsk(getenv).empty()) return false;
  const auto setting = [&getenv](const char* name) {
    const char* value = getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  return ChoiceMayAskAboutOpenGl(
      {setting("SDL_RENDER_DRIVER"), setting("SDL_FRAMEBUFFER_ACCELERATION")});
}

OpenGlCheck OpenGlCheck::Start(std::chrono::milliseconds limit) {
  if (!OpenGlCheckMatters(std::getenv)) return {};
  return StartAlways(limit);
}

OpenGlCheck OpenGlCheck::StartAlways(std::chrono::milliseconds limit) {
  return OpenGlCheck(AskOpenGl, limit);
}

OpenGlCheck::OpenGlCheck(const std::function<std::string(OpenGlWay)>& ask,
                         std::chrono::milliseconds limit)
    : child_(
          [&ask](std::string_view word) {
            const std::optional<OpenGlWay> way = WayNamed(word);
            return way ? ask(*way) : WriteOpenGlAnswer({});
          },
          limit),
      asked_(true) {}

OpenGlVerdict OpenGlCheck::verdict(std::optional<OpenGlWay> way) {
  const ChildEnd nothingAsked = {ChildEnd::How::Answered, 0, WriteOpenGlAnswer({})};
  // Not started (the environment named no display to ask about), or a video
  // driver the check has no way for: nothing to wait for.
  if (!started() || !way) return JudgeOpenGl(nothingAsked, way);
  child_.tell(NameOf(*way));
  return JudgeOpenGl(child_.wait(), way);
}

}  // namespace vesk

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

// The questions of each way, in the check's process.
std::string AskEachWay(const std::vector<OpenGlWay>& ways) {
  std::vector<OpenGlFound> found;
  for (const OpenGlWay way : ways) found.push_back(way == OpenGlWay::Glx ? AskGlx() : AskEgl(way));
  return WriteOpenGlAnswer(found);
}

// Xlib ends the process when the connection to the server breaks (the
// server went away): the check's process ends at once, with its own status.
int LostDisplay(xlib::Display*) { ::_exit(3); }

}  // namespace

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

bool OnlyHeadlessDrivers(const char* setting) {
  if (!Named(setting)) return false;
  std::string_view list = setting;
  while (!list.empty()) {
    const size_t comma = list.find(',');
    const std::string_view name = list.substr(0, comma);
    if (!SameDriverName(name, "dummy") && !SameDriverName(name, "offscreen")) return false;
    list.remove_prefix(comma == std::string_view::npos ? list.size() : comma + 1);
  }
  return true;
}

OpenGlCheck OpenGlCheck::Start(std::chrono::milliseconds limit) {
  if (OnlyHeadlessDrivers(std::getenv("SDL_VIDEODRIVER"))) return {};
  const std::vector<OpenGlWay> ways = WaysToAsk(std::getenv);
  if (ways.empty()) return {};
  return OpenGlCheck(
      [ways] {
        // A context of Mesa's llvmpipe would start a thread a core, only to
        // say its name: none are started in the check's process.
        ::setenv("LP_NUM_THREADS", "0", 1);
        const SharedLibrary x("libX11.so.6");
        if (const auto set = x.find<xlib::SetIoErrorHandler>("XSetIOErrorHandler"))
          set(&LostDisplay);
        return AskEachWay(ways);
      },
      limit);
}

OpenGlCheck::OpenGlCheck(const std::function<std::string()>& ask, std::chrono::milliseconds limit)
    : child_(ask, limit), asked_(true) {}

OpenGlVerdict OpenGlCheck::verdict(std::optional<OpenGlWay> way) {
  // Not started: the environment named no display to ask about.
  if (!started()) return JudgeOpenGl({ChildEnd::How::Answered, 0, WriteOpenGlAnswer({})}, way);
  return JudgeOpenGl(child_.wait(), way);
}

}  // namespace vesk

/*
 * The constructor makes itself this thread's standing trap, keeping the previous one in outer_,
 * and installs Catch as the process's error handler. The destructor restores both, so nested traps
 * must end in reverse order. Catch keeps only the first error's text, and firstError syncs first
 * so that errors still in flight are counted.
 */
#include "platform/XErrorTrap.h"

namespace vesk {
namespace {

// The trap standing on this thread: Xlib calls its handler with no word of
// its own to find it by.
thread_local XErrorTrap* tStanding = nullptr;

}  // namespace

XErrorTrap::XErrorTrap(const SharedLibrary& xlib)
    : set_(xlib.find<xlib::SetErrorHandler>("XSetErrorHandler")),
      sync_(xlib.find<xlib::Sync>("XSync")),
      text_(xlib.find<xlib::GetErrorText>("XGetErrorText")) {
  if (set_ == nullptr) return;
  outer_ = tStanding;
  tStanding = this;
  before_ = set_(&XErrorTrap::Catch);
}

XErrorTrap::~XErrorTrap() {
  if (set_ == nullptr) return;
  set_(before_);
  tStanding = outer_;
}

std::string XErrorTrap::firstError(xlib::Display* display) {
  if (display != nullptr && sync_ != nullptr) sync_(display, 0);
  return first_;
}

int XErrorTrap::Catch(xlib::Display* display, xlib::ErrorEvent* error) {
  XErrorTrap* trap = tStanding;
  // Errors after the first are dropped, and so are errors raised on a thread with no standing
  // trap.
  if (trap == nullptr || !trap->first_.empty()) return 0;
  char text[160] = "";
  if (trap->text_ != nullptr) trap->text_(display, error->error_code, text, sizeof text);
  const std::string what =
      text[0] != '\0' ? std::string(text) : "code " + std::to_string(error->error_code);
  trap->first_ = "X error " + what + ", request " + std::to_string(error->request_code) + "." +
                 std::to_string(error->minor_code);
  return 0;
}

}  // namespace vesk

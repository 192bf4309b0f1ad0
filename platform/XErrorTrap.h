// X errors caught instead of ending the process. Xlib's default handler for
// an X error (a GLX request the server refuses) prints the error and exits;
// while a trap stands, errors on any connection of the process are kept
// (the first one, in words) and the process goes on. Xlib's handler is the
// process's, so a trap stands on one thread at a time, for a short call; the
// handler it replaced is put back after.
#pragma once

#include <string>

#include "platform/SharedLibrary.h"
#include "platform/XlibCalls.h"

namespace vesk {

class XErrorTrap {
 public:
  // Does nothing where `xlib` is not loaded.
  explicit XErrorTrap(const SharedLibrary& xlib);
  ~XErrorTrap();
  XErrorTrap(const XErrorTrap&) = delete;
  XErrorTrap& operator=(const XErrorTrap&) = delete;

  // The first error caught so far, once the requests sent on `display` have
  // been answered (null: as far as they are); empty where none was.
  // "X error BadValue (integer parameter out of range for operation), request 150.3"
  std::string firstError(xlib::Display* display = nullptr);

 private:
  static int Catch(xlib::Display* display, xlib::ErrorEvent* error);
  xlib::SetErrorHandler set_ = nullptr;
  xlib::Sync sync_ = nullptr;
  xlib::GetErrorText text_ = nullptr;
  xlib::ErrorHandler before_ = nullptr;
  XErrorTrap* outer_ = nullptr;
  std::string first_;
};

}  // namespace vesk

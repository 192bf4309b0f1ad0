// Xlib's declarations, as far as the platform layer calls Xlib through a
// loaded libX11 (platform/SharedLibrary.h): Xlib's own headers would bring
// its macros (None, Bool, Status) into every file compiled beside them.
#pragma once

namespace vesk::xlib {

struct Display;

// Xlib's XErrorEvent, field for field.
struct ErrorEvent {
  int type;
  Display* display;
  unsigned long resourceid;
  unsigned long serial;
  unsigned char error_code;
  unsigned char request_code;
  unsigned char minor_code;
};

using OpenDisplay = Display* (*)(const char*);
using CloseDisplay = int (*)(Display*);
using DefaultScreen = int (*)(Display*);
using Sync = int (*)(Display*, int discard);
using Free = int (*)(void*);
using ErrorHandler = int (*)(Display*, ErrorEvent*);
using SetErrorHandler = ErrorHandler (*)(ErrorHandler);
using IoErrorHandler = int (*)(Display*);
using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
using GetErrorText = int (*)(Display*, int code, char* text, int length);

}  // namespace vesk::xlib

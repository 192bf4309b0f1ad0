// The X display the game's window opens on, as a player's eyes:
// pictures of the whole screen, and the window manager's request to close a
// window.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vesk::game::test {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Picture {
  int width = 0, height = 0;
  std::vector<Rgb> pixels;
  const Rgb& at(int x, int y) const {
    return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x];
  }
};

// The share of the picture's pixels that are not black (0 for no picture).
inline double LitShare(const Picture& picture) {
  if (picture.pixels.empty()) return 0;
  size_t lit = 0;
  for (const Rgb& p : picture.pixels) lit += p == Rgb{} ? 0 : 1;
  return static_cast<double>(lit) / static_cast<double>(picture.pixels.size());
}

class XDisplay {
 public:
  XDisplay() {
    // A window that went away is an answer, not a reason to end the test program.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~XDisplay() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // Connects to the display `name` (":N"); answers whether it is connected.
  bool open(const std::string& name) {
    if (display_ == nullptr) display_ = XOpenDisplay(name.c_str());
    return display_ != nullptr;
  }

  Picture screen() {
    Picture p;
    const Window root = DefaultRootWindow(display_);
    XWindowAttributes a{};
    XGetWindowAttributes(display_, root, &a);
    XImage* image = XGetImage(display_, root, 0, 0, static_cast<unsigned>(a.width),
                              static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (image == nullptr) return p;
    p.width = a.width;
    p.height = a.height;
    p.pixels.resize(static_cast<size_t>(a.width) * static_cast<size_t>(a.height));
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        const unsigned long v = XGetPixel(image, x, y);
        p.pixels[static_cast<size_t>(y) * static_cast<size_t>(a.width) + x] =
            Rgb{static_cast<uint8_t>((v & image->red_mask) >> 16),
                static_cast<uint8_t>((v & image->green_mask) >> 8),
                static_cast<uint8_t>(v & image->blue_mask)};
      }
    XDestroyImage(image);
    return p;
  }

  // The top-level window whose name is `name`, once it is mapped: for a
  // window the test made itself, under a name of its own.
  std::optional<Window> findWindow(const std::string& name) { return findWindow(name, 0); }

  // The top-level window named `name` that the process `pid` made (as its
  // _NET_WM_PID says, which SDL sets on every window), once it is mapped:
  // the window of the test's own game, whatever other windows are there.
  std::optional<Window> findWindow(const std::string& name, pid_t pid) {
    Window root = DefaultRootWindow(display_), parent = 0, *children = nullptr;
    unsigned count = 0;
    std::optional<Window> found;
    if (XQueryTree(display_, root, &root, &parent, &children, &count) == 0) return found;
    for (unsigned i = 0; i < count && !found; ++i) {
      char* title = nullptr;
      XWindowAttributes a{};
      if (XFetchName(display_, children[i], &title) != 0 && title != nullptr) {
        if (name == title && (pid == 0 || processOf(children[i]) == pid) &&
            XGetWindowAttributes(display_, children[i], &a) != 0 && a.map_state == IsViewable)
          found = children[i];
        XFree(title);
      }
    }
    if (children != nullptr) XFree(children);
    return found;
  }

  // The process that made the window, as its _NET_WM_PID says; 0 where it says none.
  pid_t processOf(Window w) {
    const Atom property = XInternAtom(display_, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(display_, w, property, 0, 1, False, XA_CARDINAL, &type, &format, &count,
                           &left, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1 && data != nullptr)
      pid = static_cast<pid_t>(*reinterpret_cast<const long*>(data));
    if (data != nullptr) XFree(data);
    return pid;
  }

  // True when a window manager runs on the display (as it says on the root
  // window); without one, the server alone places and sizes the windows.
  bool windowManagerRuns() {
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    const bool found =
        XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                           AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
        count > 0;
    if (data != nullptr) XFree(data);
    return found;
  }

  // Where the window stands on the screen, and its size, as the server has it now.
  struct Area {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const Area&, const Area&) = default;
  };
  std::optional<Area> areaOf(Window w) {
    XWindowAttributes a{};
    Window child = 0;
    Area area;
    if (XGetWindowAttributes(display_, w, &a) == 0 ||
        XTranslateCoordinates(display_, w, DefaultRootWindow(display_), 0, 0, &area.left, &area.top,
                              &child) == 0)
      return std::nullopt;
    area.width = a.width;
    area.height = a.height;
    return area;
  }

  // Asks the server to give the window another size, as a window manager or
  // the player dragging its corner does.
  void resize(Window w, int width, int height) {
    XResizeWindow(display_, w, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XFlush(display_);
  }

  // A plain window of one colour (0xRRGGBB on a 24-bit screen) at that place
  // on the screen, above the others and left alone by any window manager, as
  // a menu or a tooltip of another program is; not yet shown.
  Window makeWindow(const Area& at, unsigned long colour) {
    const Window root = DefaultRootWindow(display_);
    const Window w =
        XCreateSimpleWindow(display_, root, at.left, at.top, static_cast<unsigned>(at.width),
                            static_cast<unsigned>(at.height), 0, colour, colour);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    XChangeWindowAttributes(display_, w, CWOverrideRedirect, &attributes);
    return w;
  }
  // Gives the window a name, as a program names its window.
  void name(Window w, const std::string& name) {
    XStoreName(display_, w, name.c_str());
    XFlush(display_);
  }
  void show(Window w) {
    XMapRaised(display_, w);
    XFlush(display_);
  }
  void hide(Window w) {
    XUnmapWindow(display_, w);
    XFlush(display_);
  }
  void destroy(Window w) {
    XDestroyWindow(display_, w);
    XFlush(display_);
  }

  // What a window manager sends when the player closes the window.
  void askToClose(Window w) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, w, False, NoEventMask, &e);
    XFlush(display_);
  }

 private:
  Display* display_ = nullptr;
};

inline void pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// How long a check waits for what it looks at: far beyond what it takes on
// an idle machine (well under a second), for machines shared with others.
constexpr int kDeadlineMs = 30000;

// Asks `done` every 20 ms until it holds or `ms` have passed; answers whether it held.
template <class Check>
bool waitUntil(Check done, int ms = kDeadlineMs) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    pause(20);
  }
}

}  // namespace vesk::game::test

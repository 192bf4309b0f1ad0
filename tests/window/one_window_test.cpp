// The game window on a real X display stays the window it was made as once
// its renderer comes and draws, whatever renderer the player's settings
// choose: SDL must not make it again (a close sent to the first window would
// be lost). Also on an X server without GLX, where the renderer falls back to
// software; and where the X server's OpenGL is drawn by the processor (Xvfb
// with GLX), it is passed over unless the player names it. Skipped where no X
// display is set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/GlxDriver.h"
#include "platform/SdlScreen.h"
#include "platform/Surface16.h"
#include "tests/window/XDisplay.h"

namespace vesk::game::test {
namespace {

struct SettingsCase {
  const char* renderDriver;             // SDL_RENDER_DRIVER; null: not set
  const char* framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION; null: not set
  bool withoutOpenGl;                   // no OpenGL library may be loaded
  // The renderer the window is made for where the X server's OpenGL is drawn
  // by the processor.
  const char* onProcessorDrawsWith;
};

void setOrUnset(const char* name, const char* value) {
  if (value != nullptr)
    ::setenv(name, value, 1);
  else
    ::unsetenv(name);
}

// The OpenGL and EGL libraries of the process, one line each.
std::string openGlMapped() {
  std::ifstream maps("/proc/self/maps");
  std::string line, found;
  while (std::getline(maps, line))
    for (const char* library : {"/libGL", "/libEGL", "_dri.so"}) {
      const std::string file = line.substr(line.rfind(' ') + 1) + "\n";
      if (line.find(library) != std::string::npos && found.find(file) == std::string::npos)
        found += file;
    }
  return found;
}

// Opens the screen with the case's settings, makes its renderer and presents
// a picture; says on stderr what went wrong, and answers whether nothing did.
bool keepsItsOneWindow(const SettingsCase& c) {
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  setOrUnset("SDL_RENDER_DRIVER", c.renderDriver);
  setOrUnset("SDL_FRAMEBUFFER_ACCELERATION", c.framebufferAcceleration);
  const std::string title = "one window " + std::to_string(::getpid());
  XDisplay x;
  if (!waitUntil([&] { return x.open(std::getenv("DISPLAY")); })) {
    std::fprintf(stderr, "the X display cannot be reached\n");
    return false;
  }
  SdlScreen screen;
  if (!screen.openWindow(title, 320, 240, true)) {
    std::fprintf(stderr, "the window did not open\n");
    return false;
  }
  std::optional<Window> made;
  waitUntil([&] { return (made = x.findWindow(title)).has_value(); });
  if (!made) {
    std::fprintf(stderr, "the window did not appear\n");
    return false;
  }
  if (!screen.perform(DisplayStep::CreateDevice) || !screen.setDisplayMode(320, 240, 16)) {
    std::fprintf(stderr, "no renderer was made\n");
    return false;
  }
  const std::string drawsWith = screen.renderers().windowRenderer();
  if (const std::optional<OpenGlDriver> gl = QueryGlxDriver();
      gl && DrawsOnProcessor(*gl) && drawsWith != c.onProcessorDrawsWith) {
    std::fprintf(stderr,
                 "with OpenGL drawn by the processor (%s) the window drew with %s, not %s\n",
                 gl->renderer.value_or("not accelerated").c_str(), drawsWith.c_str(),
                 c.onProcessorDrawsWith);
    return false;
  }
  Surface16 picture(320, 240);
  picture.fill(Rgb565(0, 255, 0));
  screen.present(picture);
  bool ok = true;
  const std::optional<Window> now = x.findWindow(title);
  if (now != made) {
    std::fprintf(stderr, "the window 0x%lx was made again (now 0x%lx; 0: none)\n", *made,
                 now.value_or(0));
    ok = false;
  }
  if (const std::string loaded = openGlMapped(); c.withoutOpenGl && !loaded.empty()) {
    std::fprintf(stderr, "OpenGL was loaded:\n%s", loaded.c_str());
    ok = false;
  }
  screen.closeWindow();
  return ok;
}

// Each case runs in a process of its own: SDL's settings are read once a process.
TEST(OneWindow, StaysTheWindowItWasMadeAsWhateverTheRenderer) {
  if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const SettingsCase cases[] = {
      {nullptr, nullptr, false, "software"}, {"software", nullptr, true, "software"},
      {"opengl", nullptr, false, "opengl"},  {"opengles2", nullptr, false, "opengles2"},
      {"software", "1", false, "software"},  {"software", "opengles2", false, "opengles2"},
      {nullptr, "1", false, "software"},
  };
  for (const SettingsCase& c : cases) {
    const std::string what = std::string("SDL_RENDER_DRIVER=") +
                             (c.renderDriver ? c.renderDriver : "(not set)") +
                             ", SDL_FRAMEBUFFER_ACCELERATION=" +
                             (c.framebufferAcceleration ? c.framebufferAcceleration : "(not set)");
    EXPECT_EXIT(std::_Exit(keepsItsOneWindow(c) ? 0 : 1), testing::ExitedWithCode(0), "") << what;
  }
}

}  // namespace
}  // namespace vesk::game::test

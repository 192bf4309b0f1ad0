// The game window on a real X display (a server of the test's own) stays the
// window it was made as once its renderer comes and draws, whatever renderer
// the player's settings choose: SDL must not make it again (a close sent to
// the first window would be lost). Also on an X server without GLX, where the
// renderer falls back to software; and where the X server's OpenGL is drawn
// by the processor (Xvfb with GLX: Mesa's llvmpipe), it is passed over unless
// the player names it. What the server's OpenGL is, the test learns with a
// GL context of its own, not from the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/SdlScreen.h"
#include "platform/Surface16.h"
#include "tests/tools/OutputFixture.h"
#include "tests/window/ServerOpenGl.h"
#include "tests/window/XDisplay.h"
#include "tests/window/XServer.h"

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

// On the X server `display`, whose OpenGL is `serverGl`: opens the screen
// with the case's settings, makes its renderer and presents a picture; what
// went wrong, one line each (empty when nothing did).
std::string keepsItsOneWindow(const SettingsCase& c, const std::string& display,
                              const std::string& serverGl) {
  ::setenv("DISPLAY", display.c_str(), 1);
  ::setenv("SDL_VIDEODRIVER", "x11", 1);
  setOrUnset("SDL_RENDER_DRIVER", c.renderDriver);
  setOrUnset("SDL_FRAMEBUFFER_ACCELERATION", c.framebufferAcceleration);
  const std::string title = "one window " + std::to_string(::getpid());
  XDisplay x;
  if (!x.open(display)) return "the X display " + display + " cannot be reached\n";
  SdlScreen screen;
  if (!screen.openWindow(title, 320, 240, true)) return "the window did not open\n";
  std::optional<Window> made;
  waitUntil([&] { return (made = x.findWindow(title, ::getpid())).has_value(); });
  if (!made) return "the window did not appear\n";
  if (!screen.perform(DisplayStep::CreateDevice) || !screen.setDisplayMode(320, 240, 16))
    return "no renderer was made\n";
  std::string wrong;
  const bool serverOnProcessor = IsSoftwareOpenGl(serverGl);
  const std::string drawsWith = screen.renderers().windowRenderer();
  if (serverOnProcessor && drawsWith != c.onProcessorDrawsWith)
    wrong += "with OpenGL drawn by the processor (" + serverGl + ") the window drew with " +
             drawsWith + ", not " + c.onProcessorDrawsWith + "\n";
  Surface16 picture(320, 240);
  picture.fill(Rgb565(0, 255, 0));
  screen.present(picture);
  // What the window was drawn with, as OpenGL itself says: the context SDL
  // made current for it, if any.
  const std::string drawnWithGl = CurrentGlRenderer();
  if (IsSoftwareOpenGl(drawnWithGl) && std::string(c.onProcessorDrawsWith) == "software")
    wrong += "OpenGL drawn by the processor (" + drawnWithGl +
             ") drew the window, which the player did not ask for\n";
  const std::optional<Window> now = x.findWindow(title, ::getpid());
  if (now != made) {
    char line[100];
    std::snprintf(line, sizeof line, "the window 0x%lx was made again (now 0x%lx; 0: none)\n",
                  *made, now.value_or(0));
    wrong += line;
  }
  if (const std::string loaded = openGlMapped(); c.withoutOpenGl && !loaded.empty())
    wrong += "OpenGL was loaded:\n" + loaded;
  screen.closeWindow();
  return wrong;
}

// The X servers the cases run on: with GLX (Mesa's OpenGL drawn by the
// processor) and without.
struct OneWindowServer {
  const char* name;
  bool glx;
};

std::string oneWindowServerName(const ::testing::TestParamInfo<OneWindowServer>& server) {
  return server.param.name;
}

class OneWindow : public ::testing::TestWithParam<OneWindowServer> {};
INSTANTIATE_TEST_SUITE_P(Servers, OneWindow,
                         ::testing::Values(OneWindowServer{"WithGlx", true},
                                           OneWindowServer{"WithoutGlx", false}),
                         oneWindowServerName);

// Each case runs in a process of its own: SDL's settings are read once a process.
TEST_P(OneWindow, StaysTheWindowItWasMadeAsWhateverTheRenderer) {
  XServer::Options options;
  options.glx = GetParam().glx;
  const XServer server(options);
  ASSERT_TRUE(server.started()) << server.why();
  const ServerOpenGl serverGl = AskServerOpenGl(server.display());
  ASSERT_TRUE(serverGl.learnt) << serverGl.why;
  // Xvfb's GLX is Mesa's, drawn by the processor; without GLX there is none.
  if (GetParam().glx)
    ASSERT_TRUE(IsSoftwareOpenGl(serverGl.renderer))
        << "the test's X server has OpenGL drawn by a graphics card? " << serverGl.renderer
        << serverGl.why;
  else
    ASSERT_EQ(serverGl.renderer, "") << "OpenGL without GLX";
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
    const vesk::test::ChildEnd child = vesk::test::InChild(
        [&] { return keepsItsOneWindow(c, server.display(), serverGl.renderer); });
    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0)
        << what << ": the case's process ended with status " << child.status;
    EXPECT_EQ(child.said, "") << what;
  }
}

}  // namespace
}  // namespace vesk::game::test

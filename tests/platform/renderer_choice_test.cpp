// The renderer chosen before the game window is made, from the player's
// settings, SDL's renderers in its order, and what can run here.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/RendererChoice.h"

namespace vesk::test {
namespace {

const std::vector<std::string> kSdlOrder = {"opengl", "opengles2", "software"};
const std::string kNoGlx = "GLX is not supported";

struct ChoiceCase {
  const char* what;
  std::optional<std::string> renderDriver;             // SDL_RENDER_DRIVER
  std::optional<std::string> framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION
  std::map<std::string, std::string> cannotRun;        // renderer: why not
  std::string renderer;
  std::string behind;
  std::vector<std::string> notes;
  std::vector<std::string> mustNotAsk;  // renderers whose probe would load what is not wanted
};

// An X server with GLX: every renderer runs.
const std::map<std::string, std::string> kEverything = {};
// An X server without GLX: no OpenGL of either kind.
const std::map<std::string, std::string> kNoOpenGl = {{"opengl", kNoGlx}, {"opengles2", kNoGlx}};
// OpenGL ES alone (an EGL-only system).
const std::map<std::string, std::string> kGlesOnly = {{"opengl", "no desktop OpenGL"}};

const ChoiceCase kChoiceCases[] = {
    {"unset: SDL's first", {}, {}, kEverything, "opengl", "", {}, {}},
    {"unset, without GLX: software", {}, {}, kNoOpenGl, "software", "", {}, {}},
    {"unset, GLES alone: GLES", {}, {}, kGlesOnly, "opengles2", "", {}, {}},
    // SDL reads an empty SDL_RENDER_DRIVER as not set.
    {"set but empty: SDL's first", "", {}, kEverything, "opengl", "", {}, {}},
    {"set but empty, without GLX: software", "", {}, kNoOpenGl, "software", "", {}, {}},
    {"set to software: no OpenGL probed",
     "software",
     {},
     kEverything,
     "software",
     "",
     {},
     {"opengl", "opengles2"}},
    {"set, in capitals, as SDL matches it",
     "SOFTWARE",
     {},
     kEverything,
     "software",
     "",
     {},
     {"opengl", "opengles2"}},
    {"set, in mixed case", "OpenGLES2", {}, kEverything, "opengles2", "", {}, {"opengl"}},
    {"unknown name: SDL's first, said",
     "vulkan",
     {},
     kEverything,
     "opengl",
     "",
     {"SDL_RENDER_DRIVER=vulkan names no renderer SDL has here (opengl, opengles2, software); "
      "the game draws with opengl"},
     {}},
    {"set but not available: the first that runs, said",
     "opengl",
     {},
     kNoOpenGl,
     "software",
     "",
     {"SDL_RENDER_DRIVER=opengl: the opengl renderer cannot run here (GLX is not supported); the "
      "game draws with software"},
     {}},
    {"set but not available, GLES runs",
     "opengl",
     {},
     kGlesOnly,
     "opengles2",
     "",
     {"SDL_RENDER_DRIVER=opengl: the opengl renderer cannot run here (no desktop OpenGL); the game "
      "draws with opengles2"},
     {}},
    // What stands behind the software renderer's surface.
    {"acceleration off", "software", "0", kEverything, "software", "", {}, {"opengl", "opengles2"}},
    {"acceleration set but empty: off, as SDL reads it",
     "software",
     "",
     kEverything,
     "software",
     "",
     {},
     {"opengl", "opengles2"}},
    {"acceleration off, in words", "software", "False", kEverything, "software", "", {}, {}},
    {"acceleration named software", "software", "Software", kEverything, "software", "", {}, {}},
    {"acceleration on: SDL's first hardware renderer",
     "software",
     "1",
     kEverything,
     "software",
     "opengl",
     {},
     {}},
    {"acceleration true", "software", "TRUE", kEverything, "software", "opengl", {}, {}},
    {"acceleration naming a renderer",
     "software",
     "opengles2",
     kEverything,
     "software",
     "opengles2",
     {},
     {"opengl"}},
    {"acceleration on without GLX: the window's own framebuffer, said",
     {},
     "1",
     kNoOpenGl,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=1: the opengl renderer cannot run here (GLX is not supported); "
      "the software renderer draws into the window's own framebuffer"},
     {}},
    {"acceleration on where SDL's first hardware renderer cannot run",
     "software",
     "1",
     kGlesOnly,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=1: the opengl renderer cannot run here (no desktop OpenGL); "
      "the "
      "software renderer draws into the window's own framebuffer"},
     {}},
    {"acceleration naming an unknown renderer",
     "software",
     "metal",
     kEverything,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=metal names no renderer SDL has here (opengl, opengles2, "
      "software); the software renderer draws into the window's own framebuffer"},
     {"opengl", "opengles2"}},
    {"acceleration beside a hardware renderer: nothing behind it",
     {},
     "1",
     kEverything,
     "opengl",
     "",
     {},
     {}},
};

TEST(RendererChoice, FollowsTheSettingsAsSdlReadsThemAndSaysWhatCannotBeFollowed) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, int> asked;
    const RendererChoice choice = ChooseRenderer(
        {c.renderDriver, c.framebufferAcceleration}, kSdlOrder, [&](std::string_view renderer) {
          ++asked[std::string(renderer)];
          const auto why = c.cannotRun.find(std::string(renderer));
          return why != c.cannotRun.end() ? why->second : std::string();
        });
    EXPECT_EQ(choice.renderer, c.renderer);
    EXPECT_EQ(choice.behind, c.behind);
    EXPECT_EQ(choice.notes, c.notes);
    for (const auto& [renderer, times] : asked) EXPECT_EQ(times, 1) << renderer << " asked again";
    for (const std::string& renderer : c.mustNotAsk)
      EXPECT_EQ(asked.count(renderer), 0u) << renderer << " was probed";
  }
}

TEST(RendererChoice, WithNothingThatRunsSaysWhyForEachRenderer) {
  const std::vector<std::string> glOnly = {"opengl", "opengles2"};
  const RendererChoice choice =
      ChooseRenderer({"opengles2", {}}, glOnly, [](std::string_view) { return kNoGlx; });
  EXPECT_EQ(choice.renderer, "");
  EXPECT_EQ(choice.notes,
            (std::vector<std::string>{
                "SDL_RENDER_DRIVER=opengles2: the opengles2 renderer cannot run here (GLX is not "
                "supported)",
                "no renderer of SDL's can draw the game window here: opengl (GLX is not "
                "supported), opengles2 (GLX is not supported)"}));
}

}  // namespace
}  // namespace vesk::test

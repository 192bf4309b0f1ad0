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
const std::string kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const std::string kUnknownFormat = "SDL knows no pixel format of this screen";

// What can run on a machine, and which hardware renderers draw on the processor there.
struct Machine {
  std::map<std::string, std::string> cannotRun;    // renderer: why not
  std::map<std::string, std::string> onProcessor;  // renderer: what draws
};

struct ChoiceCase {
  const char* what;
  std::optional<std::string> renderDriver;             // SDL_RENDER_DRIVER
  std::optional<std::string> framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION
  Machine machine;
  std::string renderer;
  std::string behind;
  std::vector<std::string> notes;
  std::vector<std::string> mustNotAsk;  // renderers whose probe would load what is not wanted
};

// An X server with GLX and a graphics card: every renderer runs.
const Machine kEverything = {};
// An X server without GLX: no OpenGL of either kind.
const Machine kNoOpenGl = {{{"opengl", kNoGlx}, {"opengles2", kNoGlx}}, {}};
// OpenGL ES alone (an EGL-only system).
const Machine kGlesOnly = {{{"opengl", "no desktop OpenGL"}}, {}};
// An X server with GLX and no graphics card: OpenGL drawn by Mesa's llvmpipe.
const Machine kSoftwareOpenGl = {{}, {{"opengl", kLlvmpipe}, {"opengles2", kLlvmpipe}}};
// The same at depth 30: SDL's software drawing knows no pixel format there.
const Machine kSoftwareOpenGlAlone = {{{"software", kUnknownFormat}},
                                      {{"opengl", kLlvmpipe}, {"opengles2", kLlvmpipe}}};
// An X server of depth 8: no GLX, and no pixel format SDL knows.
const Machine kDepth8 = {{{"opengl", kNoGlx}, {"opengles2", kNoGlx}, {"software", kUnknownFormat}},
                         {}};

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
    // OpenGL without a graphics card counts as none, unless the player names it.
    {"unset, OpenGL on the processor: software", {}, {}, kSoftwareOpenGl, "software", "", {}, {}},
    {"set but empty, OpenGL on the processor: software",
     "",
     {},
     kSoftwareOpenGl,
     "software",
     "",
     {},
     {}},
    {"opengl named, on the processor: it stands",
     "opengl",
     {},
     kSoftwareOpenGl,
     "opengl",
     "",
     {},
     {}},
    {"opengles2 named, on the processor: it stands",
     "opengles2",
     {},
     kSoftwareOpenGl,
     "opengles2",
     "",
     {},
     {"opengl"}},
    {"unknown name, OpenGL on the processor: software, said",
     "vulkan",
     {},
     kSoftwareOpenGl,
     "software",
     "",
     {"SDL_RENDER_DRIVER=vulkan names no renderer SDL has here (opengl, opengles2, software); "
      "the game draws with software"},
     {}},
    {"opengl named behind the surface, on the processor: it stands",
     "software",
     "opengl",
     kSoftwareOpenGl,
     "software",
     "opengl",
     {},
     {"opengles2"}},
    {"acceleration on, OpenGL on the processor: the window's own framebuffer, said",
     "software",
     "1",
     kSoftwareOpenGl,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=1: the opengl renderer draws on the processor here (" +
      kLlvmpipe +
      "), with no acceleration to give; the software renderer draws into the window's own "
      "framebuffer"},
     {"opengles2"}},
    {"acceleration true alone, OpenGL on the processor: the same",
     {},
     "true",
     kSoftwareOpenGl,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=true: the opengl renderer draws on the processor here (" +
      kLlvmpipe +
      "), with no acceleration to give; the software renderer draws into the window's own "
      "framebuffer"},
     {}},
    {"acceleration off, OpenGL on the processor", {}, "0", kSoftwareOpenGl, "software", "", {}, {}},
    {"a screen software cannot draw on: OpenGL on the processor still draws",
     {},
     {},
     kSoftwareOpenGlAlone,
     "opengl",
     "",
     {},
     {}},
    {"software named where it cannot draw: OpenGL on the processor, said",
     "software",
     {},
     kSoftwareOpenGlAlone,
     "opengl",
     "",
     {"SDL_RENDER_DRIVER=software: the software renderer cannot run here (" + kUnknownFormat +
      "); the game draws with opengl"},
     {}},
    // Depth 8: only what can work there is suggested, and OpenGL cannot.
    {"a screen of depth 8: nothing, and no OpenGL suggested",
     {},
     {},
     kDepth8,
     "",
     "",
     {"no renderer of SDL's can draw the game window here: opengl (" + kNoGlx + "), opengles2 (" +
      kNoGlx + "), software (" + kUnknownFormat + ")"},
     {}},
};

// A machine's answers, with how often each question was asked of each renderer.
struct Probed {
  explicit Probed(const Machine& m) : machine(m) {}
  RendererProbe probe() {
    return {[this](std::string_view r) { return answer(whyNot, machine.cannotRun, r); },
            [this](std::string_view r) {
              EXPECT_NE(r, "software") << "the software renderer is the processor's by nature";
              return answer(onProcessor, machine.onProcessor, r);
            }};
  }
  void expectEachAskedOnce() const {
    for (const auto* asked : {&whyNot, &onProcessor})
      for (const auto& [renderer, times] : *asked)
        EXPECT_EQ(times, 1) << renderer << " asked again";
  }
  static std::string answer(std::map<std::string, int>& asked,
                            const std::map<std::string, std::string>& answers,
                            std::string_view renderer) {
    ++asked[std::string(renderer)];
    const auto found = answers.find(std::string(renderer));
    return found != answers.end() ? found->second : std::string();
  }
  const Machine& machine;
  std::map<std::string, int> whyNot;
  std::map<std::string, int> onProcessor;
};

TEST(RendererChoice, FollowsTheSettingsAsSdlReadsThemAndSaysWhatCannotBeFollowed) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.what);
    Probed probed(c.machine);
    const RendererChoice choice =
        ChooseRenderer({c.renderDriver, c.framebufferAcceleration}, kSdlOrder, probed.probe());
    EXPECT_EQ(choice.renderer, c.renderer);
    EXPECT_EQ(choice.behind, c.behind);
    EXPECT_EQ(choice.notes, c.notes);
    probed.expectEachAskedOnce();
    for (const std::string& renderer : c.mustNotAsk) {
      EXPECT_EQ(probed.whyNot.count(renderer), 0u) << renderer << " was loaded";
      EXPECT_EQ(probed.onProcessor.count(renderer), 0u) << renderer << " was queried";
    }
  }
}

// Passed over, OpenGL on the processor is never loaded to learn that it runs
// (its context would start Mesa's renderer threads, one a core).
TEST(RendererChoice, PassesOverOpenGlOnTheProcessorWithoutLoadingIt) {
  Probed probed(kSoftwareOpenGl);
  EXPECT_EQ(ChooseRenderer({}, kSdlOrder, probed.probe()).renderer, "software");
  EXPECT_EQ(probed.whyNot, (std::map<std::string, int>{{"software", 1}}));
}

TEST(RendererChoice, WithNothingThatRunsSaysWhyForEachRenderer) {
  const std::vector<std::string> glOnly = {"opengl", "opengles2"};
  const RendererChoice choice =
      ChooseRenderer({"opengles2", {}}, glOnly, {[](std::string_view) { return kNoGlx; }, {}});
  EXPECT_EQ(choice.renderer, "");
  EXPECT_EQ(choice.notes,
            (std::vector<std::string>{
                "SDL_RENDER_DRIVER=opengles2: the opengles2 renderer cannot run here (GLX is not "
                "supported)",
                "no renderer of SDL's can draw the game window here: opengl (GLX is not "
                "supported), opengles2 (GLX is not supported)"}));
}

// What the driver says of itself: not accelerated, or one of Mesa's
// renderers without a graphics card, is the processor; saying nothing is not.
TEST(RendererChoice, TellsOpenGlOnTheProcessorFromWhatTheDriverSays) {
  struct DriverCase {
    std::optional<bool> accelerated;
    std::optional<std::string> renderer;
    bool onProcessor;
  };
  const DriverCase cases[] = {
      {false, kLlvmpipe, true},
      {{}, kLlvmpipe, true},
      {true, "llvmpipe (LLVM 11.0.1, 128 bits)", true},
      {{}, "softpipe", true},
      {{}, "Mesa DRI swrast", true},
      {{}, "Software Rasterizer", true},
      {false, "virgl", true},
      {true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {{}, "NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {{}, {}, false},
      {true, {}, false},
  };
  for (const DriverCase& c : cases)
    EXPECT_EQ(DrawsOnProcessor({c.accelerated, c.renderer}), c.onProcessor)
        << c.renderer.value_or("(no name)") << ", accelerated "
        << (c.accelerated ? (*c.accelerated ? "yes" : "no") : "not said");
}

// Vertical sync is asked for only where the display refreshes 60 times a
// second or a whole multiple of that, within half a hertz.
TEST(RendererChoice, AsksForVsyncOnlyWhereItKeepsSixtyFramesASecond) {
  struct RefreshCase {
    double hz;
    bool vsync;
  };
  const RefreshCase cases[] = {
      {0, false},  // SDL does not know the rate (Xvfb)
      {24, false},    {30, false},  {50, false},   {59.4, false}, {59.5, true}, {59.94, true},
      {60, true},     {60.5, true}, {60.6, false}, {75, false},   {90, false},  {100, false},
      {119.88, true}, {120, true},  {144, false},  {165, false},  {180, true},  {239.76, true},
      {240, true},    {360, true},  {-60, false},
  };
  for (const RefreshCase& c : cases) EXPECT_EQ(VsyncKeepsPace(c.hz), c.vsync) << c.hz << " Hz";
}

}  // namespace
}  // namespace vesk::test

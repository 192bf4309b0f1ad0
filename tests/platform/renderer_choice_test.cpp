// The renderer chosen before the game window is made, from the player's
// settings, SDL's renderers in its order, and what can run here.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/OpenGlAnswer.h"
#include "platform/RendererChoice.h"

namespace vesk::test {
namespace {

// SDL's renderers in the order it tries them: "SDL's first" in the cases is opengl, the first
// hardware renderer is opengl too, and each note on an unknown name lists these three in this
// order.
const std::vector<std::string> kSdlOrder = {"opengl", "opengles2", "software"};
// The reasons a probe gives travel into the notes unchanged, between parentheses, so each expected
// note is built from these same strings.
const std::string kNoGlx = "GLX is not supported";
// A renderer name as the driver gives it; it is both part of the pass-over reason below and one of
// the names DrawsOnProcessor must read as the processor.
const std::string kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const std::string kUnknownFormat = "SDL knows no pixel format of this screen";

// What can run on a machine, and which hardware renderers are passed over there.
struct Machine {
  // A renderer missing here runs: Probed answers it with an empty string.
  std::map<std::string, std::string> cannotRun;  // renderer: why not
  // A renderer missing here is not passed over: Probed turns the default PassOver, whose why is
  // empty, into no answer.
  std::map<std::string, PassOver> passOver;      // renderer: why passed over
};

// One case of the choice: the two settings, a machine, and what the choice must give on it.
struct ChoiceCase {
  const char* what;
  // Unset and set-but-empty differ: {} is unset, "" is set to the empty string, and the cases
  // check both.
  std::optional<std::string> renderDriver;             // SDL_RENDER_DRIVER
  std::optional<std::string> framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION
  Machine machine;
  // The renderer expected; empty where no renderer can draw, as at depth 8.
  std::string renderer;
  // The renderer expected behind the software renderer's surface; empty for none.
  std::string behind;
  // The lines the choice must say, compared whole and in order.
  std::vector<std::string> notes;
  // The test widens this list where the settings alone decide, so a case lists only what that rule
  // does not cover.
  std::vector<std::string> mustNotAsk;  // renderers whose probe would load what is not wanted
};

// An X server with GLX and a graphics card: every renderer runs.
const Machine kEverything = {};
// An X server without GLX: no OpenGL of either kind.
const Machine kNoOpenGl = {{{"opengl", kNoGlx}, {"opengles2", kNoGlx}}, {}};
// OpenGL ES alone (an EGL-only system).
const Machine kGlesOnly = {{{"opengl", "no desktop OpenGL"}}, {}};
// An X server with GLX and no graphics card: OpenGL drawn by Mesa's llvmpipe.
const PassOver kOnProcessor = {"OpenGL draws on the processor here: " + kLlvmpipe, false};
// Both OpenGL renderers run here, yet both are passed over: unless the player names one, the cases
// expect software.
const Machine kSoftwareOpenGl = {{}, {{"opengl", kOnProcessor}, {"opengles2", kOnProcessor}}};
// The same at depth 30: SDL's software drawing knows no pixel format there.
const Machine kSoftwareOpenGlAlone = {{{"software", kUnknownFormat}},
                                      {{"opengl", kOnProcessor}, {"opengles2", kOnProcessor}}};
// An X server of depth 8: no GLX, and no pixel format SDL knows.
const Machine kDepth8 = {{{"opengl", kNoGlx}, {"opengles2", kNoGlx}, {"software", kUnknownFormat}},
                         {}};

// Run each against a fresh Probed. A setting's value is quoted in a note with its control
// characters escaped as \x and two hex digits, so a newline in it shows as \x0a.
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
     {"SDL_RENDER_DRIVER=\"vulkan\" names no renderer SDL has here (opengl, opengles2, software); "
      "the game draws with opengl"},
     {}},
    {"a name that would forge a line: quoted, its control characters escaped",
     "x\n\x1b[31mveskaroo: fake",
     {},
     kEverything,
     "opengl",
     "",
     {"SDL_RENDER_DRIVER=\"x\\x0a\\x1b[31mveskaroo: fake\" names no renderer SDL has here "
      "(opengl, opengles2, software); the game draws with opengl"},
     {}},
    {"set but not available: the first that runs, said",
     "opengl",
     {},
     kNoOpenGl,
     "software",
     "",
     {"SDL_RENDER_DRIVER=\"opengl\": the opengl renderer cannot run here (GLX is not supported); "
      "the "
      "game draws with software"},
     {}},
    {"set but not available, GLES runs",
     "opengl",
     {},
     kGlesOnly,
     "opengles2",
     "",
     {"SDL_RENDER_DRIVER=\"opengl\": the opengl renderer cannot run here (no desktop OpenGL); the "
      "game "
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
     {"SDL_FRAMEBUFFER_ACCELERATION=\"1\": the opengl renderer cannot run here (GLX is not "
      "supported); "
      "the software renderer draws into the window's own framebuffer"},
     {}},
    {"acceleration on where SDL's first hardware renderer cannot run",
     "software",
     "1",
     kGlesOnly,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=\"1\": the opengl renderer cannot run here (no desktop "
      "OpenGL); "
      "the "
      "software renderer draws into the window's own framebuffer"},
     {}},
    {"acceleration naming an unknown renderer",
     "software",
     "metal",
     kEverything,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=\"metal\" names no renderer SDL has here (opengl, opengles2, "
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
     {"SDL_RENDER_DRIVER=\"vulkan\" names no renderer SDL has here (opengl, opengles2, software); "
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
     {"SDL_FRAMEBUFFER_ACCELERATION=\"1\": the opengl renderer has no acceleration to give here "
      "(OpenGL draws on the processor here: " +
      kLlvmpipe + "); the software renderer draws into the window's own framebuffer"},
     {"opengles2"}},
    {"acceleration true alone, OpenGL on the processor: the same",
     {},
     "true",
     kSoftwareOpenGl,
     "software",
     "",
     {"SDL_FRAMEBUFFER_ACCELERATION=\"true\": the opengl renderer has no acceleration to give here "
      "(OpenGL draws on the processor here: " +
      kLlvmpipe + "); the software renderer draws into the window's own framebuffer"},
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
     {"SDL_RENDER_DRIVER=\"software\": the software renderer cannot run here (" + kUnknownFormat +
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
  // Holds a reference: the Machine must outlive the Probed, as the table's entries and the
  // constants here do.
  explicit Probed(const Machine& m) : machine(m) {}
  // Both callbacks capture this, so the probe must not outlive the Probed; the first answers why a
  // renderer cannot run and counts it in whyNot, the second whether it is passed over and counts
  // it in passOver.
  RendererProbe probe() {
    return {[this](std::string_view r) { return answer(whyNot, machine.cannotRun, r); },
            [this](std::string_view r) -> std::optional<PassOver> {
              // Checked inside the callback, so a choice that asks this of software fails the case
              // without changing its answer.
              EXPECT_NE(r, "software") << "the software renderer is the processor's by nature";
              const auto found = answer(passOver, machine.passOver, r);
              // An empty why is how a renderer absent from the machine's passOver comes back,
              // since answer gives a default PassOver.
              if (found.why.empty()) return std::nullopt;
              return found;
            }};
  }
  // A renderer never asked has no entry and passes; one asked twice of the same question, say
  // whyNot of opengl, has 2 and fails.
  void expectEachAskedOnce() const {
    for (const auto* asked : {&whyNot, &passOver})
      for (const auto& [renderer, times] : *asked)
        EXPECT_EQ(times, 1) << renderer << " asked again";
  }
  // Shared by both questions: Answer is std::string for whyNot and PassOver for passOver.
  template <class Answer>
  static Answer answer(std::map<std::string, int>& asked,
                       const std::map<std::string, Answer>& answers, std::string_view renderer) {
    // Counted before the lookup, so a question about a renderer the machine does not list is still
    // counted; operator[] starts a new key at 0.
    ++asked[std::string(renderer)];
    const auto found = answers.find(std::string(renderer));
    // The default Answer is what the choice reads as "runs" or "not passed over".
    return found != answers.end() ? found->second : Answer();
  }
  const Machine& machine;
  // Keys exist only for renderers asked, which the mustNotAsk checks read through count().
  std::map<std::string, int> whyNot;
  std::map<std::string, int> passOver;
};

// Each case checks the renderer, what stands behind it, the notes, that no question was asked
// twice, and that no listed renderer was asked anything.
TEST(RendererChoice, FollowsTheSettingsAsSdlReadsThemAndSaysWhatCannotBeFollowed) {
  for (const ChoiceCase& c : kChoiceCases) {
    SCOPED_TRACE(c.what);
    // A fresh Probed per case, so no case inherits another's counts.
    Probed probed(c.machine);
    const RendererChoice choice =
        ChooseRenderer({c.renderDriver, c.framebufferAcceleration}, kSdlOrder, probed.probe());
    EXPECT_EQ(choice.renderer, c.renderer);
    EXPECT_EQ(choice.behind, c.behind);
    EXPECT_EQ(choice.notes, c.notes);
    probed.expectEachAskedOnce();
    // A copy, so widening it below leaves the const table as it is.
    std::vector<std::string> mustNotAsk = c.mustNotAsk;
    // Where the settings alone say so, and the software renderer draws here,
    // OpenGL is never asked about: the program then starts no OpenGL check.
    if (!ChoiceMayAskAboutOpenGl({c.renderDriver, c.framebufferAcceleration}) &&
        !c.machine.cannotRun.contains("software"))
      mustNotAsk.insert(mustNotAsk.end(), {"opengl", "opengles2"});
    for (const std::string& renderer : mustNotAsk) {
      // Asking why a renderer cannot run stands for loading it; asking whether it is passed over
      // only queries what is known of it.
      EXPECT_EQ(probed.whyNot.count(renderer), 0u) << renderer << " was loaded";
      EXPECT_EQ(probed.passOver.count(renderer), 0u) << renderer << " was queried";
    }
  }
}

// Which settings the choice can be made from without asking about OpenGL.
TEST(RendererChoice, SaysFromTheSettingsAloneWhetherItMayAskAboutOpenGl) {
  struct SettingsCase {
    std::optional<std::string> renderDriver;
    std::optional<std::string> framebufferAcceleration;
    bool mayAsk;
  };
  // Only software with acceleration unset, empty or read as off ("0", "00", "False", "software")
  // decides without OpenGL; acceleration on or naming a renderer, known or not, may ask, and so
  // may an unset driver even with acceleration "0", since unset means SDL's first, opengl.
  const SettingsCase cases[] = {
      {{}, {}, true},
      {"", {}, true},
      {"opengl", {}, true},
      {"opengles2", "0", true},
      {"vulkan", {}, true},
      {"software", {}, false},
      {"SOFTWARE", {}, false},
      {"software", "", false},
      {"software", "0", false},
      {"software", "00", false},
      {"software", "False", false},
      {"software", "software", false},
      {"software", "1", true},
      {"software", "true", true},
      {"software", "opengl", true},
      {"software", "metal", true},
      {{}, "0", true},
  };
  // value_or prints "(unset)" for no value, so a failure tells unset from empty.
  for (const SettingsCase& c : cases)
    EXPECT_EQ(ChoiceMayAskAboutOpenGl({c.renderDriver, c.framebufferAcceleration}), c.mayAsk)
        << c.renderDriver.value_or("(unset)") << ", "
        << c.framebufferAcceleration.value_or("(unset)");
}

// Passed over, OpenGL on the processor is never loaded to learn that it runs
// (its context would start Mesa's renderer threads, one a core).
TEST(RendererChoice, PassesOverOpenGlOnTheProcessorWithoutLoadingIt) {
  Probed probed(kSoftwareOpenGl);
  // Settings unset: SDL's first would be opengl, but both OpenGL renderers are passed over.
  EXPECT_EQ(ChooseRenderer({}, kSdlOrder, probed.probe()).renderer, "software");
  // Only software was asked whether it runs, once: neither OpenGL renderer was asked the question
  // that would load it.
  EXPECT_EQ(probed.whyNot, (std::map<std::string, int>{{"software", 1}}));
}

// SDL's order here has no software renderer, so nothing is left to fall back to.
TEST(RendererChoice, WithNothingThatRunsSaysWhyForEachRenderer) {
  const std::vector<std::string> glOnly = {"opengl", "opengles2"};
  const RendererChoice choice =
      ChooseRenderer({"opengles2", {}}, glOnly, {[](std::string_view) { return kNoGlx; }, {}});
  EXPECT_EQ(choice.renderer, "");
  // First the named renderer's line, ending at its reason since nothing draws instead; then one
  // line naming each renderer in SDL's order with its reason.
  EXPECT_EQ(
      choice.notes,
      (std::vector<std::string>{
          "SDL_RENDER_DRIVER=\"opengles2\": the opengles2 renderer cannot run here (GLX is not "
          "supported)",
          "no renderer of SDL's can draw the game window here: opengl (GLX is not "
          "supported), opengles2 (GLX is not supported)"}));
}

// How the OpenGL check's process ended, as the screen reads it, through to
// the renderer chosen. SDL's own check (which loads OpenGL into the game,
// and raises the X error where the server refuses indirect OpenGL) is asked
// only where the check's answer leaves OpenGL open.
struct CheckCase {
  const char* what;
  std::optional<std::string> renderDriver;             // SDL_RENDER_DRIVER
  std::optional<std::string> framebufferAcceleration;  // SDL_FRAMEBUFFER_ACCELERATION
  // How the check's process ended, fed through JudgeOpenGl as the program reads it.
  ChildEnd check;
  // Asked of the OpenGL renderers only; software is always answered as running.
  std::string sdlSays;  // SDL's own check of OpenGL: why it cannot run; empty: it can
  std::string renderer;
  std::vector<std::string> notes;
  // Whether SDL's own check was asked of opengl or opengles2, that is, whether the game would load
  // OpenGL.
  bool sdlAsked;  // SDL's own check of OpenGL was asked
};

// Status 0 and the bytes written by WriteOpenGlAnswer, so each case goes through the same reading
// as the check's real output.
ChildEnd Answered(std::vector<OpenGlFound> found) {
  return {ChildEnd::How::Answered, 0, WriteOpenGlAnswer(found)};
}
// A finding for the GLX way; driver and detail default to empty, as for a finding that named no
// driver.
OpenGlFound Glx(OpenGlFound::State state, OpenGlDriver driver = {}, std::string detail = {}) {
  return {OpenGlWay::Glx, state, std::move(driver), std::move(detail)};
}

const std::string kBadValue =
    "X error BadValue (integer parameter out of range for operation), request 150.3";
// Ends each note where the check's answer sends the game to software without SDL's own check.
const std::string kSurface = "; the game draws without OpenGL, into the window's own surface";
const OpenGlDriver kRadeon = {true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"};
// Direct, but the driver says it is not accelerated and names llvmpipe: DrawsOnProcessor reads it
// as the processor.
const ChildEnd kDirectLlvmpipe = Answered({Glx(OpenGlFound::State::Direct, {false, kLlvmpipe})});
const ChildEnd kIndirect = Answered({Glx(OpenGlFound::State::Indirect)});
const ChildEnd kRefused = Answered({Glx(OpenGlFound::State::Refused, {}, kBadValue)});
// Ended by a signal with no bytes; the note names the signal as kCrashedSays gives it.
const ChildEnd kCrashed = {ChildEnd::How::Signalled, 11, ""};
// Timed out with no bytes: the note is kSilentSays, not a reading error.
const ChildEnd kSilent = {ChildEnd::How::TimedOut, 0, ""};
const std::string kCrashedSays = "the OpenGL check ended on signal 11 (Segmentation fault)";
const std::string kSilentSays = "the OpenGL check gave no answer in time";

// Where the check's answer is plain (llvmpipe, no GLX, indirect, refused, unread), the cases
// expect software without SDL's check; a named opengl goes on to SDL's check, which then has the
// last word.
const CheckCase kCheckCases[] = {
    {"a graphics card, direct: OpenGL",
     {},
     {},
     Answered({Glx(OpenGlFound::State::Direct, kRadeon)}),
     "",
     "opengl",
     {},
     true},
    {"a driver without the renderer query, direct, named by its context: OpenGL",
     {},
     {},
     Answered({Glx(OpenGlFound::State::Direct, {{}, "NVIDIA GeForce GTX 1060/PCIe/SSE2"})}),
     "",
     "opengl",
     {},
     true},
    {"llvmpipe, direct: the surface, nothing said, OpenGL not loaded",
     {},
     {},
     kDirectLlvmpipe,
     "",
     "software",
     {},
     false},
    {"no GLX: the surface, nothing said, OpenGL not loaded",
     {},
     {},
     Answered({Glx(OpenGlFound::State::Missing, {}, "the X server has no GLX")}),
     "",
     "software",
     {},
     false},
    {"indirect: the surface, said",
     {},
     {},
     kIndirect,
     "",
     "software",
     {"OpenGL here is indirect, drawn by the X server" + kSurface},
     false},
    {"the context refused with an X error: the surface, said",
     {},
     {},
     kRefused,
     "",
     "software",
     {"OpenGL cannot be made here (" + kBadValue + ")" + kSurface},
     false},
    {"no answer for SDL's way: the surface, said",
     {},
     {},
     Answered({}),
     "",
     "software",
     {"the OpenGL check did not ask through glx" + kSurface},
     false},
    {"the check's process crashed: the surface, said",
     {},
     {},
     kCrashed,
     "",
     "software",
     {kCrashedSays + kSurface},
     false},
    {"the check's process ended without an answer",
     {},
     {},
     {ChildEnd::How::Exited, 3, ""},
     "",
     "software",
     {"the OpenGL check ended with status 3, without an answer" + kSurface},
     false},
    {"the check's process silent: the surface, said",
     {},
     {},
     kSilent,
     "",
     "software",
     {kSilentSays + kSurface},
     false},
    {"the check's process wrote garbage",
     {},
     {},
     {ChildEnd::How::Answered, 0, "libGL error: failed to load driver: swrast\n"},
     "",
     "software",
     {"the OpenGL check's answer could not be read" + kSurface},
     false},
    {"an answer cut off",
     {},
     {},
     {ChildEnd::How::Answered, 0,
      WriteOpenGlAnswer({Glx(OpenGlFound::State::Indirect)}).substr(0, 30)},
     "",
     "software",
     {"the OpenGL check's answer could not be read" + kSurface},
     false},
    {"the check's connection refused (a server full of clients): the surface, said",
     {},
     {},
     Answered({Glx(OpenGlFound::State::Unreached, {}, "the X display cannot be reached")}),
     "",
     "software",
     {"OpenGL could not be asked about here (the X display cannot be reached)" + kSurface},
     false},
    {"opengl named, the check's connection refused: SDL's own check decides, it stands",
     "opengl",
     {},
     Answered({Glx(OpenGlFound::State::Unreached, {}, "the X display cannot be reached")}),
     "",
     "opengl",
     {},
     true},
    {"the player names software: the check is not asked",
     "software",
     {},
     kCrashed,
     "",
     "software",
     {},
     false},
    // The player's OpenGL stands where SDL's own check lets it.
    {"opengl named, indirect: it stands", "opengl", {}, kIndirect, "", "opengl", {}, true},
    {"opengl named, the check silent: it stands", "opengl", {}, kSilent, "", "opengl", {}, true},
    {"opengl named, SDL's check raises the X error: the game's own line, the surface",
     "opengl",
     {},
     kRefused,
     kBadValue,
     "software",
     {"SDL_RENDER_DRIVER=\"opengl\": the opengl renderer cannot run here (" + kBadValue +
      "); the game draws with software"},
     true},
    {"opengl named without GLX: the check's reason",
     "opengl",
     {},
     Answered({Glx(OpenGlFound::State::Missing, {}, "the X server has no GLX")}),
     "",
     "software",
     {"SDL_RENDER_DRIVER=\"opengl\": the opengl renderer cannot run here (the X server has no "
      "GLX); "
      "the game draws with software"},
     false},
    {"acceleration asked, the check crashed: said once",
     {},
     "1",
     kCrashed,
     "",
     "software",
     {"SDL_FRAMEBUFFER_ACCELERATION=\"1\": the opengl renderer has no acceleration to give here (" +
      kCrashedSays + "); the software renderer draws into the window's own framebuffer"},
     false},
};

TEST(RendererChoice, FromHowTheOpenGlCheckEndedWithoutLoadingOpenGlWhereItIsUnsure) {
  for (const CheckCase& c : kCheckCases) {
    SCOPED_TRACE(c.what);
    // How often the check's end was judged: more than once would mean its answer read again.
    int verdicts = 0;
    std::map<std::string, int> sdlAsked;
    const RendererProbe probe = OpenGlRendererProbe(
        [&] {
          ++verdicts;
          return JudgeOpenGl(c.check, OpenGlWay::Glx);
        },
        [&](std::string_view renderer) {
          // Counted per renderer, so the end of the test can see whether OpenGL would have been
          // loaded.
          ++sdlAsked[std::string(renderer)];
          return renderer == "software" ? std::string() : c.sdlSays;
        });
    const RendererChoice choice =
        ChooseRenderer({c.renderDriver, c.framebufferAcceleration}, kSdlOrder, probe);
    EXPECT_EQ(choice.renderer, c.renderer);
    EXPECT_EQ(choice.notes, c.notes);
    // Read at most once for a whole choice, however many renderers are asked about.
    EXPECT_LE(verdicts, 1) << "the check's answer read again";
    if (!ChoiceMayAskAboutOpenGl({c.renderDriver, c.framebufferAcceleration})) {
      // Where the settings alone decide, the check's process is not even judged, as with a crashed
      // check and software named.
      EXPECT_EQ(verdicts, 0) << "the check asked where the settings alone decide";
    }
    // The llvmpipe case expects false: the check's answer alone passes OpenGL over, so SDL's own
    // check never loads it into the game.
    EXPECT_EQ(sdlAsked.count("opengl") + sdlAsked.count("opengles2") > 0, c.sdlAsked);
  }
}

// What the driver says of itself: not accelerated, or one of Mesa's
// renderers without a graphics card, is the processor; saying nothing is not.
TEST(RendererChoice, TellsOpenGlOnTheProcessorFromWhatTheDriverSays) {
  struct DriverCase {
    std::optional<bool> accelerated;
    std::optional<std::string> renderer;
    bool onProcessor;
  };
  // Accelerated true does not save llvmpipe; accelerated false makes virgl the processor; with
  // nothing said the name decides, and with no name it is not the processor, accelerated or not.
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
  // The window is 59.5 to 60.5 inclusive, and the same half hertz around 120, 180, 240 and 360:
  // 119.88 and 239.76 pass, 59.4, 60.6 and 144 do not, and 0 and -60 never ask.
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

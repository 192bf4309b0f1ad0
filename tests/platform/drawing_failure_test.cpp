// The line said when SDL cannot draw into the game window.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/DrawingFailure.h"

namespace vesk::test {
namespace {

// Another screen is suggested only where SDL knows no pixel format of this
// one, OpenGL only where it can run (an X server of depth 8 has no GLX): on a
// screen SDL knows, its reason is not the screen's.
TEST(DrawingFailure, GivesSdlsReasonAndOnlyWhatCanWorkOnOneLine) {
  const std::string otherScreen = ": try a screen of 24-bit colour";
  const std::string openGl = ", or OpenGL (SDL_RENDER_DRIVER not set to software)";
  struct ReasonCase {
    const char* reason;
    bool screenKnown;
    bool suggestOpenGl;
    std::string line;
  };
  const ReasonCase cases[] = {
      // What SDL 2.26 says on an X screen of depth 30 or 8.
      {"Unknown window pixel format", false, true,
       "SDL cannot draw into the game window (Unknown window pixel format)" + otherScreen + openGl},
      {"Unknown window pixel format", false, false,
       "SDL cannot draw into the game window (Unknown window pixel format)" + otherScreen},
      {"", false, true, "SDL cannot draw into the game window" + otherScreen + openGl},
      {"", false, false, "SDL cannot draw into the game window" + otherScreen},
      // What SDL says on a screen of 24-bit colour where memory runs out
      // (`prlimit --as`) as it makes the window's surface.
      {"Out of memory", true, false, "SDL cannot draw into the game window (Out of memory)"},
      {"Out of memory", true, true,
       "SDL cannot draw into the game window (Out of memory): try OpenGL (SDL_RENDER_DRIVER not "
       "set to software)"},
  };
  for (const ReasonCase& c : cases)
    EXPECT_EQ(DrawingFailureLine(c.reason, c.screenKnown, c.suggestOpenGl), c.line)
        << c.reason << (c.screenKnown ? ", a screen SDL knows" : "")
        << (c.suggestOpenGl ? ", OpenGL suggested" : "");
  EXPECT_EQ(UnknownScreenFormat(), "SDL knows no pixel format of this screen" + otherScreen);
}

// OpenGL is suggested only to a player who named the software renderer and
// got it, and only where OpenGL runs; where the game chose the software
// renderer itself (the OpenGL check found none, or OpenGL drawn by the
// processor), OpenGL is not asked about again.
TEST(DrawingFailure, SuggestsOpenGlOnlyWhereThePlayerNamedTheSoftwareRenderer) {
  const struct {
    std::optional<std::string> renderDriver;
    bool triedOpenGl, openGlRuns;
    bool asked, suggested;  // whether OpenGL is asked about, and suggested
  } cases[] = {
      {"software", false, true, true, true},   {"Software", false, true, true, true},
      {"software", false, false, true, false}, {std::nullopt, false, true, false, false},
      {"", false, true, false, false},         {"opengl", true, true, false, false},
      {"software", true, true, false, false},
  };
  for (const auto& c : cases) {
    bool asked = false;
    const bool suggested = SuggestsOpenGl(c.renderDriver, c.triedOpenGl, [&] {
      asked = true;
      return c.openGlRuns;
    });
    const std::string what = "SDL_RENDER_DRIVER " + c.renderDriver.value_or("(not set)") +
                             (c.triedOpenGl ? ", OpenGL tried" : "") +
                             (c.openGlRuns ? ", OpenGL runs" : "");
    EXPECT_EQ(suggested, c.suggested) << what;
    EXPECT_EQ(asked, c.asked) << what;
  }
}

}  // namespace
}  // namespace vesk::test

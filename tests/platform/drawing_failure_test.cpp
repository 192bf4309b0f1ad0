// The line said when SDL cannot draw into the game window.
#include <gtest/gtest.h>

#include <string>

#include "platform/DrawingFailure.h"

namespace vesk::test {
namespace {

// OpenGL is suggested only where it can run: an X server of depth 8 has no GLX.
TEST(DrawingFailure, GivesSdlsReasonAndOnlyWhatCanWorkOnOneLine) {
  const std::string otherScreen = ": try a screen of 24-bit colour";
  const std::string openGl = ", or OpenGL (SDL_RENDER_DRIVER not set to software)";
  struct ReasonCase {
    const char* reason;
    bool openGlRuns;
    std::string line;
  };
  const ReasonCase cases[] = {
      // What SDL 2.26 says on an X screen of depth 30 or 8.
      {"Unknown window pixel format", true,
       "SDL cannot draw into the game window (Unknown window pixel format)" + otherScreen + openGl},
      {"Unknown window pixel format", false,
       "SDL cannot draw into the game window (Unknown window pixel format)" + otherScreen},
      {"", true, "SDL cannot draw into the game window" + otherScreen + openGl},
      {"", false, "SDL cannot draw into the game window" + otherScreen},
  };
  for (const ReasonCase& c : cases)
    EXPECT_EQ(DrawingFailureLine(c.reason, c.openGlRuns), c.line)
        << c.reason << (c.openGlRuns ? ", OpenGL runs" : "");
  EXPECT_EQ(UnknownScreenFormat(), "SDL knows no pixel format of this screen" + otherScreen);
}

}  // namespace
}  // namespace vesk::test

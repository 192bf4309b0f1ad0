// The line said when SDL cannot draw into the game window.
#include <gtest/gtest.h>

#include <string>

#include "platform/DrawingFailure.h"

namespace vesk::test {
namespace {

TEST(DrawingFailure, GivesSdlsReasonAndWhatToTryOnOneLine) {
  const std::string advice =
      ": try a screen of 24-bit colour, or OpenGL (an X server with GLX, and SDL_RENDER_DRIVER "
      "not set to software)";
  struct ReasonCase {
    const char* reason;
    std::string line;
  };
  const ReasonCase cases[] = {
      // What SDL 2.26 says on an X screen of depth 30 or 8.
      {"Unknown window pixel format",
       "SDL cannot draw into the game window (Unknown window pixel format)" + advice},
      {"", "SDL cannot draw into the game window" + advice},
  };
  for (const ReasonCase& c : cases) EXPECT_EQ(DrawingFailureLine(c.reason), c.line) << c.reason;
}

}  // namespace
}  // namespace vesk::test

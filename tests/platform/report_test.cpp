// Reports on stderr: one line each, whatever line end the message brings.
#include "platform/Report.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk::test {
namespace {

TEST(Report, AWarningIsOneLine) {
  testing::internal::CaptureStderr();
  warning("bitmap \"A.bmp\": not found");
  warning("handle is null\n");
  warning("");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "bitmap \"A.bmp\": not found\nhandle is null\n\n");
}

TEST(ReportDeathTest, AFatalErrorEndsTheProgramAfterItsLine) {
  EXPECT_EXIT(fatalError("Game Window could not be created"), testing::ExitedWithCode(1),
              "^Game Window could not be created\n$");
}

}  // namespace
}  // namespace vesk::test

// The window tests' launcher: the program gets the display it is given and
// not the test's own, with the environment changed as asked; one that does
// not end in its time is killed, and the failure names it.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/platform/TempFolder.h"
#include "tests/window/GameProcess.h"

namespace vesk::game::test {
namespace {

// The test's own DISPLAY is set to :0 first, so a case printing :0 would show it leaking through;
// in the list a bare name removes that variable, NAME=value sets it over the given display, and an
// empty display leaves DISPLAY unset.
TEST(GameProcess, GivesTheProgramItsDisplayAndTheEnvironmentAsChanged) {
  // Copied at once, as the setenv calls below may overwrite the string getenv returned; it is
  // restored after the cases.
  const char* testDisplay = std::getenv("DISPLAY");
  const std::string kept = testDisplay != nullptr ? testDisplay : "";
  ::setenv("DISPLAY", ":0", 1);
  ::setenv("VESK_LAUNCHER_KEPT", "kept", 1);
  ::setenv("VESK_LAUNCHER_GONE", "there", 1);
  const vesk::test::TempFolder scratch;
  // The program's standard error goes to this file, which the shell's echo reaches through >&2.
  const std::string said = (scratch.path() / "said").string();
  const struct {
    const char* what;
    std::string display;
    std::vector<std::string> env;
    std::string expected;
  } cases[] = {
      {"the display given", ":41", {}, ":41 kept there x\n"},
      {"no display", "", {"VESK_LAUNCHER_GONE"}, "(none) kept (none) x\n"},
      {"the display replaced",
       ":41",
       {"DISPLAY=:42", "VESK_LAUNCHER_KEPT=new"},
       ":42 new there x\n"},
  };
  for (const auto& c : cases) {
    GameProcess p(c.display,
                  {"/bin/sh", "-c",
                   "echo ${DISPLAY-(none)} $VESK_LAUNCHER_KEPT ${VESK_LAUNCHER_GONE-(none)} x >&2"},
                  c.env, said);
    ASSERT_TRUE(p.started()) << c.what;
    EXPECT_EQ(p.waitForExit(), 0) << c.what;
    std::ifstream in(said);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.expected) << c.what;
  }
  ::unsetenv("VESK_LAUNCHER_KEPT");
  ::unsetenv("VESK_LAUNCHER_GONE");
  if (testDisplay != nullptr)
    ::setenv("DISPLAY", kept.c_str(), 1);
  else
    ::unsetenv("DISPLAY");
}

TEST(GameProcess, OneThatRunsOnPastItsTimeIsKilledAndNamed) {
  GameProcess p("", {"/bin/sleep", "600"}, {});
  ASSERT_TRUE(p.started());
  // The one-second limit passes, so waitForExit answers empty and records a nonfatal failure whose
  // text must contain this message.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(p.waitForExit(std::chrono::seconds(1))),
                          "`/bin/sleep 600` has not ended after 1 s; the test killed it");
  ASSERT_GT(p.pid(), 0);
  // Signal 0 only tests for the process: failing means it was killed and reaped, since an unreaped
  // child would still answer.
  EXPECT_NE(::kill(p.pid(), 0), 0) << "the program is still there";
}

}  // namespace
}  // namespace vesk::game::test

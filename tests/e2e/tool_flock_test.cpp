// A script that holds the picture with flock(1) on a descriptor that the tool
// inherits, as flock's manual shows: the tool's own lock never meets it, so
// the tool writes at once, the new picture whole, and says nothing of a wait.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/e2e/ToolRun.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;

TEST(ToolFlock, AToolUnderAScriptsFlockOnAnInheritedDescriptorWrites) {
  const std::string tool = Quoted(ToolProgram("levelshot").string()) + " Title 0 0 pic.bmp 1";
  const struct {
    std::string what, script;
  } scripts[] = {
      {"a subshell's descriptor", "( flock 9 && " + tool + " ) 9>>pic.bmp"},
      {"the shell's own descriptor", "exec 9>>pic.bmp; flock 9; " + tool},
  };
  TempFolder scratch;
  const ToolRun wanted =
      RunTool("levelshot", {"Title", "0", "0", "wanted.bmp", "1"}, scratch.path());
  ASSERT_EQ(wanted.exitCode, 0) << wanted.err;
  const std::string picture = FileBytes(scratch.path() / "wanted.bmp");
  for (const auto& s : scripts) {
    // Replaced where it has one name, written in place where it has two.
    for (const bool twoNames : {false, true}) {
      const std::string what = s.what + (twoNames ? ", the picture with two names" : "");
      const fs::path pic = scratch.path() / "pic.bmp", twin = scratch.path() / "twin.bmp";
      fs::remove(twin);
      std::ofstream(pic, std::ios::binary) << "the old picture";
      if (twoNames) fs::create_hard_link(pic, twin);
      const std::string command =
          "cd " + Quoted(scratch.path().string()) + " && exec > .stdout 2> .stderr && " + s.script;
      const int status = AwaitChild(StartShell(command), command);
      ToolRun run;
      TakePrinted(scratch.path(), run);

      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << what << ": " << status;
      EXPECT_EQ(run.err, "") << what;
      EXPECT_TRUE(FileBytes(pic) == picture) << what << ": " << FileBytes(pic).size() << " bytes";
    }
  }
}

}  // namespace
}  // namespace vesk::test

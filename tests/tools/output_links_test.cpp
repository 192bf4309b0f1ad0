// A name is opened as a shell's `>` opens it, through its links by the
// system itself, so that the tools write only where `>` could: where the
// system refuses `>` (fs.protected_symlinks: another user's link in a sticky
// folder that all may write; fs.protected_regular: another user's file
// there), the trial and the write are refused with the same reason and
// nothing is written, whether the file would be replaced or written in
// place. The cases need files and links of another user, which only root can
// make. Whatever the system's settings, the tools must do as `>` does: the
// test reads them and changes nothing of the machine's, so where the
// protections are off, it sees the tools write as `>` does, but no refusal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::TryOutput;
using tools::WriteWhole;

const std::string kOldShot = "BM" + std::string(3000, 'o');
const std::string kNewShot = "BM" + std::string(600, 'n');

void PutOwned(const fs::path& path, const std::string& bytes, mode_t mode, uid_t owner) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
  ASSERT_EQ(::chown(path.c_str(), owner, owner), 0);
}

void LinkOwned(const std::string& to, const fs::path& link, uid_t owner) {
  fs::create_symlink(to, link);
  ASSERT_EQ(::lchown(link.c_str(), owner, owner), 0);
}

// In `folder` (root's): a folder `sticky` that all may write, and in it the
// names written, each leading to a file of its own.
void MakeFixture(const fs::path& folder) {
  const fs::path sticky = folder / "sticky";
  fs::create_directories(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  PutOwned(folder / "secret.bmp", kOldShot, 0600, 0);
  LinkOwned("../secret.bmp", sticky / "to-secret.bmp", kSomeoneElse);
  PutOwned(folder / "linked.bmp", kOldShot, 0600, 0);
  fs::create_hard_link(folder / "linked.bmp", folder / "linked-twin.bmp");
  LinkOwned("../linked.bmp", sticky / "to-linked.bmp", kSomeoneElse);
  LinkOwned("../made.bmp", sticky / "to-nothing.bmp", kSomeoneElse);
  PutOwned(sticky / "theirs.bmp", kOldShot, 0666, kSomeoneElse);
  PutOwned(sticky / "theirs-linked.bmp", kOldShot, 0666, kSomeoneElse);
  fs::create_hard_link(sticky / "theirs-linked.bmp", folder / "theirs-twin.bmp");
  PutOwned(folder / "own.bmp", kOldShot, 0600, 0);
  LinkOwned("../own.bmp", sticky / "to-own.bmp", 0);
}

// Which picture the file holds, for a message.
std::string Shown(const fs::path& file) {
  const std::string bytes = FileBytes(file);
  return bytes == kOldShot   ? "the old picture"
         : bytes == kNewShot ? "the new picture"
                             : std::to_string(bytes.size()) + " bytes";
}

// Every name in `folder` and in its folder `sticky` (links not followed:
// the system may refuse that) with what each file holds.
std::vector<std::string> Everything(const fs::path& folder) {
  std::vector<std::string> all;
  for (const std::string sub : {"", "sticky/"}) {
    for (const std::string& name : FolderNames(folder / sub)) {
      const struct stat about = About(folder / sub / name);
      all.push_back(sub + name + (S_ISREG(about.st_mode) ? ": " + Shown(folder / sub / name) : ""));
    }
  }
  return all;
}

TEST(ToolOutputLinks, WhereTheShellsRedirectionIsRefusedSoIsTheTool) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs links and files of another user, which only root can make here";
  const struct {
    std::string what, name;
  } cases[] = {
      {"another user's link to root's file of one name (replaced)", "to-secret.bmp"},
      {"another user's link to root's file of two names (written in place)", "to-linked.bmp"},
      {"another user's link to a file not there yet", "to-nothing.bmp"},
      {"another user's file of mode 666 (replaced)", "theirs.bmp"},
      {"another user's file of mode 666 with two names (written in place)", "theirs-linked.bmp"},
      {"root's own link to root's file", "to-own.bmp"},
  };
  bool refusedOne = false;
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path shell = scratch.path() / "shell", tool = scratch.path() / "tool";
    MakeFixture(shell);
    MakeFixture(tool);
    const fs::path written = tool / "sticky" / c.name;
    const std::vector<std::string> before = Everything(tool);

    // Asked of a fixture of its own: where `>` may open a name, it makes or
    // changes what the name leads to.
    const std::string reason = RedirectionRefused(shell / "sticky" / c.name);
    EXPECT_EQ(TryOutput(written), reason) << c.what;
    EXPECT_EQ(WriteWhole(written, kNewShot), reason) << c.what;

    if (reason.empty()) {
      EXPECT_TRUE(FileBytes(written) == kNewShot) << c.what;
    } else {
      refusedOne = true;
      EXPECT_EQ(Everything(tool), before) << c.what << ": written though refused";
    }
  }
  if (!refusedOne)
    GTEST_SKIP() << "`>` is refused nowhere here (fs.protected_symlinks and fs.protected_regular "
                    "off): the tools were seen to write as `>` does, but not to be refused";
}

}  // namespace
}  // namespace vesk::test

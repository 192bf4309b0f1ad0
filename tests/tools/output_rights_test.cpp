// What a user who is not root may write, as a shell's `>` judges it, found
// before any work: a write-protected file is refused whatever its number of
// names; a file that can be written but not replaced (another user's file in
// a sticky folder, a file in a folder that cannot be written) is written in
// place. As root, the cases are played by a child that becomes the user
// nobody; as anyone else, those that need another user's file are skipped.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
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

constexpr uid_t kNobody = 65534;

const std::string kNewPicture = "BM" + std::string(600, 'n');
const std::string kOldPicture = "BM" + std::string(3000, 'o');
// A case's reason that is whatever a shell's `>` gets there.
const std::string kAsTheShell = "as `>`";

// Runs `body` as a user who is not root: in a forked child that becomes
// nobody (no groups of root's) when the test runs as root, else in the test
// itself. Answers what `body` answered ("" when all was as it expected).
std::string AsAnotherUser(const std::function<std::string()>& body) {
  if (::geteuid() != 0) return body();
  const ChildEnd child = InChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
      return std::string("cannot become nobody: ") + std::strerror(errno);
    return body();
  });
  if (WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) return child.said;
  return child.said + "; the child ended with status " + std::to_string(child.status);
}

// The user the cases run as, in the test's folder: nobody for root.
uid_t Player() { return ::geteuid() == 0 ? kNobody : ::geteuid(); }

// "what: trial said X, write said Y" when either is not `reason`.
std::string Outcome(const std::string& what, const fs::path& path, const std::string& reason) {
  const std::string tried = TryOutput(path), written = WriteWhole(path, kNewPicture);
  if (tried == reason && written == reason) return {};
  return what + ": the trial said \"" + tried + "\", the write \"" + written + "\", not \"" +
         reason + "\"\n";
}

// A file of one's own with mode 444 is refused by `>`, and so by the tools,
// with one name or two, before it is touched. Root writes it (see
// tool_output_test), as `>` does.
TEST(ToolOutputRights, AWriteProtectedFileIsRefused) {
  TempFolder scratch;
  // The folder itself may be written: only the file's mode forbids.
  ASSERT_EQ(::chmod(scratch.path().c_str(), 0777), 0);
  const fs::path single = scratch.path() / "single.bmp", linked = scratch.path() / "linked.bmp";
  for (const fs::path& file : {single, linked}) {
    std::ofstream(file, std::ios::binary) << kOldPicture;
    ASSERT_EQ(::chown(file.c_str(), Player(), Player()), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  }
  fs::create_hard_link(linked, scratch.path() / "twin.bmp");
  const struct stat before = About(single);

  const std::string said = AsAnotherUser([&] {
    return Outcome("one name", single, "Permission denied") +
           Outcome("two names", linked, "Permission denied");
  });
  EXPECT_EQ(said, "");

  for (const char* name : {"single.bmp", "linked.bmp", "twin.bmp"})
    EXPECT_TRUE(FileBytes(scratch.path() / name) == kOldPicture) << name;
  struct stat after {};
  ASSERT_EQ(::stat(single.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(FolderNames(scratch.path()),
            (std::vector<std::string>{"linked.bmp", "single.bmp", "twin.bmp"}));
}

// Files that can be written but not replaced, and what the tools do with
// them: written in place as `>` writes them (the same file, its owner, group
// and mode kept, a longer old picture cut off), or refused at once. A file
// that a new file could not take the place of with its group is one of them,
// and so is a user's own write-only file with an extended attribute, which
// the user cannot read to give it to a new file.
TEST(ToolOutputRights, WhatCannotBeReplacedIsWrittenInPlaceOrRefused) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs files of another user, which only root can make here";
  struct Case {
    std::string what;
    mode_t folderMode;  // the folder is root's
    bool pipe;
    uid_t owner;
    gid_t group;
    mode_t mode;
    std::string reason;      // "" when written in place; kAsTheShell: as `>` is judged
    bool attribute = false;  // the file has the extended attribute user.note
  };
  const std::vector<Case> cases = {
      // Refused where fs.protected_regular refuses `>` (see output_links_test).
      {"another user's file of mode 666 in a sticky folder", 01777, false, kSomeoneElse,
       kSomeoneElse, 0666, kAsTheShell},
      {"a file of mode 666 in a folder that cannot be written", 0755, false, kSomeoneElse,
       kSomeoneElse, 0666, ""},
      {"another user's file of mode 644 in a sticky folder", 01777, false, kSomeoneElse,
       kSomeoneElse, 0644, "Permission denied"},
      {"a pipe of root's of mode 600", 0777, true, 0, 0, 0600, "Permission denied"},
      {"one's own file of mode 640 of a group one is not in", 0777, false, kNobody, kSomeoneElse,
       0640, ""},
      {"another user's file of mode 666 in a folder that can be written", 0777, false, kSomeoneElse,
       kSomeoneElse, 0666, ""},
      {"one's own write-only file with an extended attribute", 0777, false, kNobody, kNobody, 0200,
       "", true},
  };
  for (const Case& c : cases) {
    TempFolder scratch;
    ASSERT_EQ(::chmod(scratch.path().c_str(), 0755), 0);  // nobody may reach the folder
    const fs::path folder = scratch.path() / "folder", file = folder / "shot.bmp";
    fs::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    if (c.pipe) {
      ASSERT_EQ(::mkfifo(file.c_str(), c.mode), 0);
    } else {
      std::ofstream(file, std::ios::binary) << kOldPicture;
      ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    }
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.group), 0);
    const std::string note = "keep me";
    if (c.attribute && ::setxattr(file.c_str(), "user.note", note.data(), note.size(), 0) != 0) {
      // Left out only where the file system has no extended attributes.
      EXPECT_EQ(errno, ENOTSUP) << c.what << ": " << std::strerror(errno);
      std::printf("left out, the test folder's file system keeps no extended attributes: %s\n",
                  c.what.c_str());
      continue;
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const std::string reason = c.reason == kAsTheShell
                                   ? AsAnotherUser([&] { return RedirectionRefused(file); })
                                   : c.reason;

    EXPECT_EQ(AsAnotherUser([&] { return Outcome(c.what, file, reason); }), "");

    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0) << c.what;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.what;
    EXPECT_EQ(after.st_uid, c.owner) << c.what;
    EXPECT_EQ(after.st_gid, c.group) << c.what;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.what;
    if (!c.pipe) {
      EXPECT_TRUE(FileBytes(file) == (reason.empty() ? kNewPicture : kOldPicture))
          << c.what << ": " << FileBytes(file).size() << " bytes";
    }
    EXPECT_EQ(FolderNames(folder), std::vector<std::string>{"shot.bmp"}) << c.what;
    if (c.attribute) {
      std::string kept(64, '\0');
      const ssize_t size = ::getxattr(file.c_str(), "user.note", kept.data(), kept.size());
      kept.resize(size > 0 ? static_cast<size_t>(size) : 0);
      EXPECT_EQ(kept, note) << c.what;
    }
  }
}

}  // namespace
}  // namespace vesk::test

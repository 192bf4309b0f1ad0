// A file that a tool writes keeps who may read it and what it carries: the
// new file that takes its place has its access control list, its extended
// attributes and its file attributes (`chattr`), or where one cannot be
// given, the file is written in place and keeps them all. The attributes are
// set and read as a user does, with setfacl, setfattr, getfacl and getfattr.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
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
using tools::FileCalls;
using tools::SystemFileCalls;
using tools::WriteWhole;

const std::string kAttributedPicture = "BM" + std::string(700, 'n');
const std::string kAttributedOld = "the old picture";
constexpr uid_t kKeptOut = 4321;

struct ShellEnd {
  int status = -1;
  std::string out;  // standard output and error
};

// Runs `command` in a shell with F naming `file` and D its folder.
ShellEnd InShell(const std::string& command, const fs::path& file) {
  const std::string line = "F='" + file.string() + "' D='" + file.parent_path().string() +
                           "' sh -c '" + command + "' 2>&1";
  ShellEnd end;
  FILE* out = ::popen(line.c_str(), "r");
  if (out == nullptr) return end;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;) end.out.append(chunk, n);
  end.status = ::pclose(out);
  return end;
}

// The access control list and every extended attribute of `file`, as
// getfacl and getfattr show them (values in hex, so that every byte shows).
std::string Carried(const fs::path& file) {
  return InShell("getfacl -c \"$F\" && getfattr -d -m - -e hex \"$F\" | grep -v \"^# file\"", file)
      .out;
}

// Whether the user kKeptOut may read `file`: asked in a child that becomes
// that user (root alone can), else nothing to compare.
std::string ReadableByTheOneKeptOut(const fs::path& file) {
  if (::geteuid() != 0) return "not asked";
  const ChildEnd child = InChild([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(kKeptOut) != 0 || ::setuid(kKeptOut) != 0)
      return std::string("cannot become user 4321");
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot read: ") + std::strerror(errno);
    ::close(fd);
    return std::string("reads");
  });
  return child.said;
}

// A file system without access control lists or extended attributes says so.
bool Unsupported(const ShellEnd& end) {
  return end.out.find("Operation not supported") != std::string::npos;
}

TEST(ToolOutputAttributes, AReplacedFileKeepsItsAclAndExtendedAttributes) {
  const struct {
    std::string what, set;  // shell commands on F, the file, and D, its folder
  } cases[] = {
      {"an ACL that keeps a user out", "setfacl -m u:4321:--- \"$F\""},
      {"a group's entry and a mask narrower than the mode",
       "setfacl -m g:4322:rw- \"$F\" && setfacl -m m::r-- \"$F\""},
      {"extended attributes, one of bytes that do not print",
       "setfattr -n user.note -v keepme \"$F\" && setfattr -n user.bytes -v 0x000aff \"$F\""},
      {"an ACL and an extended attribute",
       "setfacl -m u:4321:--- \"$F\" && setfattr -n user.note -v keepme \"$F\""},
      // The new file is given the folder's default ACL when it is made: the
      // old file had none.
      {"no ACL, in a folder with a default ACL", "setfacl -d -m u:4321:rw- \"$D\""},
  };
  std::vector<std::string> unsupported;
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "shot.bmp";
    std::ofstream(shot, std::ios::binary) << kAttributedOld;
    ASSERT_EQ(::chmod(shot.c_str(), 0644), 0);
    const ShellEnd set = InShell(c.set, shot);
    if (Unsupported(set)) {
      unsupported.push_back(c.what);
      continue;
    }
    ASSERT_EQ(set.status, 0) << c.what << ": " << set.out;
    const std::string before = Carried(shot), readable = ReadableByTheOneKeptOut(shot);
    const struct stat old = About(shot);

    EXPECT_EQ(WriteWhole(shot, kAttributedPicture), "") << c.what;

    const struct stat now = About(shot);
    EXPECT_NE(now.st_ino, old.st_ino) << c.what << ": not replaced";
    EXPECT_EQ(now.st_mode & 07777, old.st_mode & 07777) << c.what;
    EXPECT_EQ(FileBytes(shot), kAttributedPicture) << c.what;
    EXPECT_EQ(Carried(shot), before) << c.what;
    EXPECT_EQ(ReadableByTheOneKeptOut(shot), readable) << c.what;
    EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"shot.bmp"}) << c.what;
  }
  if (!unsupported.empty())
    GTEST_SKIP() << "the test folder's file system keeps no ACL or extended attributes: "
                 << unsupported.front();
}

// An extended attribute that the new file cannot be given (the system's own
// refusal played by the calls): the old file is written in place and keeps
// everything it carried.
TEST(ToolOutputAttributes, WhatCannotBeCarriedOverIsWrittenInPlace) {
  TempFolder scratch;
  const fs::path shot = scratch.path() / "shot.bmp";
  std::ofstream(shot, std::ios::binary) << kAttributedOld + std::string(2000, 'o');
  const ShellEnd set =
      InShell("setfacl -m u:4321:--- \"$F\" && setfattr -n user.note -v keepme \"$F\"", shot);
  if (Unsupported(set))
    GTEST_SKIP() << "the test folder's file system keeps no ACL or extended attributes";
  ASSERT_EQ(set.status, 0) << set.out;
  const std::string before = Carried(shot);
  const ino_t file = About(shot).st_ino;
  FileCalls refused = SystemFileCalls();
  refused.setAttribute = [](int fd, const char* name, const void* value, size_t size) {
    return std::string(name) == "user.note" ? EPERM
                                            : SystemFileCalls().setAttribute(fd, name, value, size);
  };

  EXPECT_EQ(WriteWhole(shot, kAttributedPicture, refused), "");

  EXPECT_EQ(About(shot).st_ino, file);
  EXPECT_EQ(FileBytes(shot), kAttributedPicture);
  EXPECT_EQ(Carried(shot), before);
  EXPECT_EQ(FolderNames(scratch.path()), std::vector<std::string>{"shot.bmp"});
}

// No copy on write (btrfs), no access time, not dumped: each file attribute
// that the test folder's file system keeps, the new file keeps too.
TEST(ToolOutputAttributes, AReplacedFileKeepsItsFileAttributes) {
  TempFolder scratch;
  const fs::path shot = scratch.path() / "shot.bmp";
  std::ofstream(shot, std::ios::binary) << "";
  int kept = 0;
  for (const int flag : {FS_NOCOW_FL, FS_NOATIME_FL, FS_NODUMP_FL}) {
    const int fd = ::open(shot.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
      flags |= flag;
      if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0) kept |= flag;
    }
    ::close(fd);
  }
  if (kept == 0) GTEST_SKIP() << "the test folder's file system keeps none of these attributes";
  std::ofstream(shot, std::ios::binary) << kAttributedOld;
  const ino_t old = About(shot).st_ino;

  EXPECT_EQ(WriteWhole(shot, kAttributedPicture), "");

  EXPECT_NE(About(shot).st_ino, old);
  EXPECT_EQ(FileBytes(shot), kAttributedPicture);
  const int fd = ::open(shot.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  int flags = 0;
  EXPECT_EQ(::ioctl(fd, FS_IOC_GETFLAGS, &flags), 0);
  ::close(fd);
  EXPECT_EQ(flags & kept, kept) << std::hex << "kept " << kept << ", now " << flags;
}

}  // namespace
}  // namespace vesk::test

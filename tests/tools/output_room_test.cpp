// A file with several names is written in place, and on a disk too full for
// the new picture it keeps its old one whole: the room is had before an old
// byte changes, also on a file system that cannot reserve room (ext2), where
// the bytes beyond the old end are written first. A small disk of the test's
// own stands in for the file system.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

// A disk with `free` bytes left: what a write or a reservation adds beyond a
// file's end takes from them, and what does not fit is refused with ENOSPC
// (a write takes what fits first, as the system's does). A disk that cannot
// reserve room says EOPNOTSUPP, as ext2 does.
struct SmallDisk {
  off_t free;
  bool reserves;

  static off_t End(int fd) {
    struct stat about {};
    return ::fstat(fd, &about) == 0 ? about.st_size : 0;
  }

  FileCalls Calls() {
    return {
        [this](int fd, const void* data, size_t size) -> ssize_t {
          const off_t at = ::lseek(fd, 0, SEEK_CUR), end = End(fd);
          const off_t beyond = std::max<off_t>(0, at + static_cast<off_t>(size) - end);
          const auto refused = static_cast<size_t>(std::max<off_t>(0, beyond - free));
          const size_t fits = size - std::min(refused, size);
          if (fits == 0) {
            errno = ENOSPC;
            return -1;
          }
          const ssize_t n = ::write(fd, data, fits);
          if (n > 0) free -= std::max<off_t>(0, at + n - end);
          return n;
        },
        [this](int fd, off_t size) {
          if (!reserves) return EOPNOTSUPP;
          const off_t more = std::max<off_t>(0, size - End(fd));
          if (more > free) return ENOSPC;
          free -= more;
          return size > End(fd) && ::ftruncate(fd, size) != 0 ? errno : 0;
        },
    };
  }
};

TEST(ToolOutputRoom, AFullDiskLeavesTheOldPictureWhole) {
  const std::string small = "BM" + std::string(98, 'o'), large = "BM" + std::string(3998, 'o');
  const std::string picture = "BM" + std::string(498, 'n');
  const struct {
    std::string what, old;
    off_t free;
    bool reserves;
    std::string reason;  // "" when the new picture is written
  } cases[] = {
      {"room reserved", small, 400, true, ""},
      {"room that cannot be reserved, enough of it", small, 400, false, ""},
      {"room that cannot be reserved, too little", small, 399, false, "No space left on device"},
      {"room reserved, too little", small, 399, true, "No space left on device"},
      {"a shorter picture on a full disk", large, 0, false, ""},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
    std::ofstream(shot, std::ios::binary) << c.old;
    fs::create_hard_link(shot, twin);
    SmallDisk disk{c.free, c.reserves};

    EXPECT_EQ(tools::WriteWhole(shot, picture, disk.Calls()), c.reason) << c.what;

    for (const fs::path& name : {shot, twin}) {
      const std::string now = FileBytes(name);
      EXPECT_TRUE(now == (c.reason.empty() ? picture : c.old))
          << c.what << ": " << name.filename() << " holds " << now.size() << " bytes, "
          << std::count(now.begin(), now.end(), 'n') << " of them new";
    }
  }
}

}  // namespace
}  // namespace vesk::test

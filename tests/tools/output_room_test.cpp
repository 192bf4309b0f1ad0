// A file that is written in place (one with several names) or where a
// descriptor stands (the tool's own standard output sent to a file), on a
// disk too full for the new picture, is left as it was: the room is had
// before an old byte changes, also on a file system that cannot reserve room
// (ext2), where the bytes beyond the old end are written first and the holes
// of an old picture with holes get their room before it is touched; a
// picture added where a descriptor stands is cut back off. On a file system
// that shares blocks between files (btrfs), where every byte written over
// takes new room, the new picture is written into a file of its own first
// and handed over as shared blocks. A small disk of the test's own stands in
// for the file system.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/platform/TempFolder.h"
#include "tests/tools/OutputFixture.h"
#include "tools/ToolOutput.h"

namespace vesk::test {
namespace {

namespace fs = std::filesystem;
using tools::FileCalls;
using Span = std::pair<off_t, off_t>;  // bytes [first, second) of a file

// A disk with `free` bytes left, for one file: what a write or a reservation
// needs of room (the bytes of the file that own none: its holes, and what
// lies beyond its end and the room reserved there) takes from them, and what
// does not fit is refused with ENOSPC (a write takes what fits first, as the
// system's does). A disk that cannot reserve room says EOPNOTSUPP, as ext2
// does. The holes are the real file's. A disk that copies on write (as
// btrfs) takes room again for every byte written over, reserved or not, and
// shares blocks between files: a clone takes no room, between files of one
// file system alone. Its clone may fail once it has grown the file to the
// whole blocks it was giving (`cloneFails`, an errno value), as a clone
// that runs out of room for its records can.
struct SmallDisk {
  off_t free;
  bool reserves;
  bool copiesOnWrite = false;
  int cloneFails = 0;
  off_t reservedEnd = 0;  // the room reserved beyond the file's end reaches here

  static off_t End(int fd) {
    struct stat about {};
    return ::fstat(fd, &about) == 0 ? about.st_size : 0;
  }

  // The bytes of [from, to) that own no room, in order (the offset of `fd`
  // is left where it was). Where the disk copies on write, bytes written
  // over (`overwritten`) own none either.
  std::vector<Span> Unowned(int fd, off_t from, off_t to, bool overwritten) const {
    const off_t was = ::lseek(fd, 0, SEEK_CUR), end = std::min(to, End(fd));
    std::vector<Span> spans;
    const bool copied = copiesOnWrite && overwritten;
    if (copied && from < end) spans.emplace_back(from, end);
    for (off_t at = from; at < end && !copied;) {
      const off_t hole = ::lseek(fd, at, SEEK_HOLE);
      if (hole < 0 || hole >= end) break;
      const off_t data = ::lseek(fd, hole, SEEK_DATA);
      at = data < 0 ? end : std::min(data, end);
      spans.emplace_back(hole, at);
    }
    const off_t owned = std::max(End(fd), reservedEnd);
    if (to > owned) spans.emplace_back(std::max(from, owned), to);
    ::lseek(fd, was, SEEK_SET);
    return spans;
  }

  static off_t Within(const std::vector<Span>& spans, off_t from, off_t to) {
    off_t bytes = 0;
    for (const auto& [first, last] : spans)
      bytes += std::max<off_t>(0, std::min(last, to) - std::max(first, from));
    return bytes;
  }

  FileCalls Calls() {
    FileCalls calls = tools::SystemFileCalls();
    calls.write = [this](int fd, const void* data, size_t size) -> ssize_t {
      const bool appends = (::fcntl(fd, F_GETFL) & O_APPEND) != 0;
      const off_t at = appends ? End(fd) : ::lseek(fd, 0, SEEK_CUR);
      const std::vector<Span> unowned = Unowned(fd, at, at + static_cast<off_t>(size), true);
      // What fits: up to the byte whose room is past what is free.
      off_t fitsTo = at + static_cast<off_t>(size), needed = 0;
      for (const auto& [first, last] : unowned) {
        if (needed + (last - first) > free) {
          fitsTo = first + (free - needed);
          break;
        }
        needed += last - first;
      }
      if (fitsTo == at) {
        errno = ENOSPC;
        return -1;
      }
      const ssize_t n = ::write(fd, data, static_cast<size_t>(fitsTo - at));
      if (n > 0) free -= Within(unowned, at, at + n);
      return n;
    };
    calls.reserve = [this](int fd, off_t from, off_t size) {
      if (!reserves) return EOPNOTSUPP;
      const std::vector<Span> unowned = Unowned(fd, from, from + size, false);
      const off_t needed = Within(unowned, from, from + size);
      if (needed > free) return ENOSPC;
      free -= needed;
      // The holes own their room from now on: zeros written into them, as
      // they read, through a descriptor of its own (this one may append).
      const int own = ::open(("/proc/self/fd/" + std::to_string(fd)).c_str(), O_WRONLY);
      for (const auto& [first, last] : unowned) {
        const off_t end = std::min(last, End(fd));
        if (first < end && own >= 0) {
          const std::string zeros(static_cast<size_t>(end - first), '\0');
          if (::pwrite(own, zeros.data(), zeros.size(), first) < 0) return errno;
        }
      }
      if (own >= 0) ::close(own);
      reservedEnd = std::max(reservedEnd, from + size);
      return 0;
    };
    calls.clone = [this](int to, int from, off_t size) {
      if (!copiesOnWrite) return EOPNOTSUPP;
      struct stat a {
      }, b{};
      if (::fstat(to, &a) != 0 || ::fstat(from, &b) != 0) return errno;
      if (a.st_dev != b.st_dev) return EXDEV;
      if (size > 0 && cloneFails != 0) return ::ftruncate(to, size) == 0 ? cloneFails : errno;
      const std::string shared = FileBytes("/proc/self/fd/" + std::to_string(from));
      if (static_cast<off_t>(shared.size()) < size) return EINVAL;
      const int own = ::open(("/proc/self/fd/" + std::to_string(to)).c_str(), O_WRONLY);
      const bool given = own >= 0 && ::pwrite(own, shared.data(), static_cast<size_t>(size), 0) ==
                                         static_cast<ssize_t>(size);
      if (own >= 0) ::close(own);
      return given ? 0 : EIO;
    };
    return calls;
  }
};

// How the file is reached: by a second name (written in place), or by a
// descriptor of the test's own that appends to it (`>>`) or was opened
// emptying it (`>`).
enum class Through { SecondName, Appending, Emptying };

// An old picture of 16 KB whose middle 8 KB (whole blocks) are a hole. The
// file system owns room by the block, so a disk short of it is a block short.
void PutWithAHole(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string ends(4096, 'o');
  ASSERT_EQ(::pwrite(fd, ends.data(), ends.size(), 0), 4096);
  ASSERT_EQ(::pwrite(fd, ends.data(), ends.size(), 12288), 4096);
  ::close(fd);
}

TEST(ToolOutputRoom, AFullDiskLeavesTheOldPictureWhole) {
  const std::string small = "BM" + std::string(98, 'o'), large = "BM" + std::string(3998, 'o');
  const std::string picture = "BM" + std::string(498, 'n');
  const std::string holedPicture = "BM" + std::string(16382, 'n');
  const std::string holed = "a hole";  // stands for the old picture with a hole
  const struct {
    std::string what, old, picture;
    off_t free;
    bool reserves;
    Through through;
    std::string reason;  // "" when the new picture is written
    bool copiesOnWrite = false;
    int cloneFails = 0;
  } cases[] = {
      {"room reserved", small, picture, 400, true, Through::SecondName, ""},
      {"room that cannot be reserved, enough of it", small, picture, 400, false,
       Through::SecondName, ""},
      {"room that cannot be reserved, too little", small, picture, 399, false, Through::SecondName,
       "No space left on device"},
      {"room reserved, too little", small, picture, 399, true, Through::SecondName,
       "No space left on device"},
      {"a shorter picture on a full disk", large, picture, 0, false, Through::SecondName, ""},
      {"holes, room that cannot be reserved, enough of it", holed, holedPicture, 8192, false,
       Through::SecondName, ""},
      {"holes, room that cannot be reserved, too little", holed, holedPicture, 4096, false,
       Through::SecondName, "No space left on device"},
      {"holes, room reserved, too little", holed, holedPicture, 4096, true, Through::SecondName,
       "No space left on device"},
      {"appended to, room reserved", small, picture, 500, true, Through::Appending, ""},
      {"appended to, room reserved, too little", small, picture, 499, true, Through::Appending,
       "No space left on device"},
      {"appended to, room that cannot be reserved, too little", small, picture, 499, false,
       Through::Appending, "No space left on device"},
      {"emptied, room that cannot be reserved, too little", small, picture, 499, false,
       Through::Emptying, "No space left on device"},
      {"copying on write, room for the new picture", small, picture, 500, true, Through::SecondName,
       "", true},
      {"copying on write, too little room", small, picture, 499, true, Through::SecondName,
       "No space left on device", true},
      {"copying on write, a shorter picture on a full disk", large, picture, 0, true,
       Through::SecondName, "No space left on device", true},
      {"copying on write, a shorter picture", large, picture, 500, true, Through::SecondName, "",
       true},
      {"copying on write, holes, too little room", holed, holedPicture, 16383, true,
       Through::SecondName, "No space left on device", true},
      {"copying on write, a clone that fails once it has grown the file", small, picture, 500, true,
       Through::SecondName, "No space left on device", true, ENOSPC},
  };
  for (const auto& c : cases) {
    TempFolder scratch;
    const fs::path shot = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
    if (c.old == holed) {
      PutWithAHole(shot);
    } else {
      std::ofstream(shot, std::ios::binary) << c.old;
    }
    const std::string old = FileBytes(shot);
    std::string written = shot.string(), before = old, after = c.picture;
    int fd = -1;
    if (c.through == Through::SecondName) {
      fs::create_hard_link(shot, twin);
      written = twin.string();
    } else {
      const bool appends = c.through == Through::Appending;
      fd = ::open(shot.c_str(), O_WRONLY | O_CLOEXEC | (appends ? O_APPEND : O_TRUNC));
      ASSERT_GE(fd, 0) << c.what;
      written = "/proc/self/fd/" + std::to_string(fd);
      before = appends ? old : "";
      after = before + c.picture;
    }
    SmallDisk disk{c.free, c.reserves, c.copiesOnWrite, c.cloneFails};

    EXPECT_EQ(tools::WriteWhole(written, c.picture, disk.Calls()), c.reason) << c.what;

    if (fd >= 0) ::close(fd);
    const std::vector<fs::path> names =
        c.through == Through::SecondName ? std::vector<fs::path>{shot, twin} : std::vector{shot};
    for (const fs::path& name : names) {
      const std::string now = FileBytes(name);
      EXPECT_TRUE(now == (c.reason.empty() ? after : before))
          << c.what << ": " << name.filename() << " holds " << now.size() << " bytes, "
          << std::count(now.begin(), now.end(), 'n') << " of them new";
    }
  }
}

// The picture is first written into a file of the tool's own beside its
// file, whatever the working folder: one that cannot be written (/proc) or
// one on another file system (/dev/shm), where no blocks can be shared with
// the file, must not make the tool write over the old picture on a disk too
// full for it. Played in a child, which alone changes its working folder.
TEST(ToolOutputRoom, TheSharedPictureIsMadeBesideItsFileWhateverTheWorkingFolder) {
  const std::string old = "BM" + std::string(98, 'o'), picture = "BM" + std::string(498, 'n');
  for (const std::string working : {"/proc", "/dev/shm"}) {
    if (!fs::is_directory(working)) continue;
    for (const off_t free : {off_t{499}, off_t{500}}) {
      const std::string what = working + ", " + std::to_string(free) + " bytes free";
      TempFolder scratch;
      const fs::path shot = scratch.path() / "shot.bmp", twin = scratch.path() / "twin.bmp";
      std::ofstream(shot, std::ios::binary) << old;
      fs::create_hard_link(shot, twin);
      const std::string expected = free == 500 ? picture : old;

      const ChildEnd child = InChild([&] {
        if (::chdir(working.c_str()) != 0) return "cannot enter " + working;
        SmallDisk disk{free, true, true};
        return tools::WriteWhole(twin, picture, disk.Calls());
      });

      EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0) << what;
      EXPECT_EQ(child.said, free == 500 ? "" : "No space left on device") << what;
      for (const fs::path& name : {shot, twin}) {
        const std::string now = FileBytes(name);
        EXPECT_TRUE(now == expected)
            << what << ": " << name.filename() << " holds " << now.size() << " bytes, "
            << std::count(now.begin(), now.end(), 'n') << " of them new";
      }
    }
  }
}

}  // namespace
}  // namespace vesk::test

#include "tools/OutputTarget.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "tools/OwnDescriptor.h"

namespace vesk::tools {
namespace {

// As many links as the system itself follows before it gives up with ELOOP.
constexpr int kMostLinks = 40;

bool OnProc(const std::string& folder) {
  struct statfs about {};
  return ::statfs(folder.empty() ? "." : folder.c_str(), &about) == 0 &&
         about.f_type == PROC_SUPER_MAGIC;
}

// Where the link `path` leads, a relative target taken from the link's folder.
bool ReadLink(const std::string& path, std::string& to) {
  std::string target(PATH_MAX, '\0');
  const ssize_t size = ::readlink(path.c_str(), target.data(), target.size());
  if (size < 0) return false;
  if (static_cast<size_t>(size) == target.size()) {
    errno = ENAMETOOLONG;
    return false;
  }
  target.resize(static_cast<size_t>(size));
  to = target.starts_with('/') ? target : FolderOf(path) + target;
  return true;
}

OutputTarget::Kind KindOf(const struct stat& about) {
  if (S_ISREG(about.st_mode)) return OutputTarget::Kind::File;
  return S_ISDIR(about.st_mode) ? OutputTarget::Kind::Folder : OutputTarget::Kind::Special;
}

// A file that this program prints to is written through that descriptor,
// whatever name leads to it, so that the picture and the lines printed keep
// their order instead of overwriting each other.
OutputTarget AsPrintingDescriptor(OutputTarget target) {
  if (target.kind != OutputTarget::Kind::File && target.kind != OutputTarget::Kind::Special)
    return target;
  if (const int fd = PrintingDescriptorOn(target.about); fd >= 0) {
    target.kind = OutputTarget::Kind::OwnDescriptor;
    target.descriptor = fd;
  }
  return target;
}

}  // namespace

int OpenAsRedirected(const std::string& path, int flags) {
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | flags, 0666);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

OutputTarget FindOutputTarget(const std::string& path) {
  OutputTarget target;
  target.path = path;
  // The system follows the links first, as it would for a shell's `>`, so
  // that a link it will not follow is refused here as there: another user's
  // link in a sticky folder that all may write (fs.protected_symlinks), also
  // one whose target is not there yet.
  struct stat followed {};
  if (::stat(path.c_str(), &followed) != 0 && errno != ENOENT) {
    target.error = errno;
    return target;
  }
  for (int links = 0;; ++links) {
    // Not there yet: made there (and where its folder is missing, the attempt
    // says so). A name too long, or a folder that cannot be searched, is
    // said at once.
    if (::lstat(target.path.c_str(), &target.about) != 0) {
      if (errno != ENOENT) target.error = errno;
      return target;
    }
    if (!S_ISLNK(target.about.st_mode)) break;
    const std::string folder = FolderOf(target.path);
    if (OnProc(folder)) {
      // Whatever /proc shows is written into, never replaced.
      if (::stat(target.path.c_str(), &target.about) != 0) {
        target.error = errno;
        return target;
      }
      target.descriptor = ProcessDescriptor(folder, target.path.substr(folder.size()));
      target.kind = S_ISDIR(target.about.st_mode) ? OutputTarget::Kind::Folder
                    : target.descriptor >= 0      ? OutputTarget::Kind::OwnDescriptor
                                                  : OutputTarget::Kind::Special;
      return AsPrintingDescriptor(target);
    }
    if (links == kMostLinks) {
      target.error = ELOOP;
      return target;
    }
    std::string to;
    if (!ReadLink(target.path, to)) {
      target.error = errno;
      return target;
    }
    target.path = to;
  }
  target.kind = KindOf(target.about);
  return AsPrintingDescriptor(target);
}

}  // namespace vesk::tools

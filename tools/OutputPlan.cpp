#include "tools/OutputPlan.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

namespace vesk::tools {
namespace {

using Kind = OutputTarget::Kind;
using Way = OutputPlan::Way;

OutputPlan Refused(const OutputTarget& target, int error) { return {Way::Refused, target, error}; }

// 0 when this program may write `path` (with its effective ids, as the
// open of a write would be judged), otherwise the reason.
int WriteDenied(const std::string& path, int access = W_OK) {
  return ::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0 ? 0 : errno;
}

// Whether a new file in the target's folder may take the target's name: the
// folder can be written, and where it is sticky, this program owns the file
// or the folder, or is root.
bool Replaceable(const OutputTarget& target) {
  const std::string named = FolderOf(target.path);
  const std::string folder = named.empty() ? "." : named;
  struct stat about {};
  if (::stat(folder.c_str(), &about) != 0 || WriteDenied(folder, W_OK | X_OK) != 0) return false;
  const uid_t self = ::geteuid();
  return (about.st_mode & S_ISVTX) == 0 || self == 0 || target.about.st_uid == self ||
         about.st_uid == self;
}

// Whether a new file made by this program can be given the old file's owner
// and group: root can give any, a user only its own file a group it is in.
bool OwnershipKept(const struct stat& old) {
  const uid_t self = ::geteuid();
  if (self == 0) return true;
  if (old.st_uid != self) return false;
  if (old.st_gid == ::getegid()) return true;
  const int count = ::getgroups(0, nullptr);
  std::vector<gid_t> groups(count > 0 ? static_cast<size_t>(count) : 0);
  if (count <= 0 || ::getgroups(count, groups.data()) != count) return false;
  return std::find(groups.begin(), groups.end(), old.st_gid) != groups.end();
}

}  // namespace

OutputPlan PlanOutput(const std::string& path) {
  const OutputTarget target = FindOutputTarget(path);
  if (target.error != 0) return Refused(target, target.error);
  switch (target.kind) {
    case Kind::Folder: return Refused(target, EISDIR);
    case Kind::OwnDescriptor: {
      const int flags = ::fcntl(target.descriptor, F_GETFL);
      if (flags < 0) return Refused(target, errno);
      if ((flags & O_ACCMODE) == O_RDONLY) return Refused(target, EBADF);
      return {Way::Descriptor, target, 0};
    }
    case Kind::Special:
      if (target.IsPipe()) {
        if (const int denied = WriteDenied(target.path); denied != 0)
          return Refused(target, denied);
      }
      return {Way::InPlace, target, 0};
    case Kind::File:
      if (const int denied = WriteDenied(target.path); denied != 0) return Refused(target, denied);
      if (target.about.st_nlink > 1 || !Replaceable(target) || !OwnershipKept(target.about))
        return {Way::InPlace, target, 0};
      return {Way::Replace, target, 0};
    case Kind::New: break;
  }
  return {Way::Replace, target, 0};
}

}  // namespace vesk::tools

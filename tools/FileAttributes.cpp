#include "tools/FileAttributes.h"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/types.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

namespace vesk::tools {
namespace {

// What flistxattr or fgetxattr gives into `bytes`, asked again while what it
// gives grows between asking its size and taking it: 0, or the reason.
template <typename Call>
int TakeGrowing(Call call, std::string& bytes) {
  for (;;) {
    const ssize_t size = call(nullptr, 0);
    if (size < 0) return errno;
    bytes.assign(static_cast<size_t>(size), '\0');
    if (size == 0) return 0;
    const ssize_t got = call(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
}

// The names of the extended attributes of `fd`: 0, or the reason. A file
// system that has none to offer gives an empty list.
int AttributeNames(int fd, std::vector<std::string>& names) {
  std::string list;
  const int error =
      TakeGrowing([fd](char* to, size_t size) { return ::flistxattr(fd, to, size); }, list);
  names.clear();
  if (error == ENOTSUP) return 0;
  if (error != 0) return error;
  for (size_t at = 0; at < list.size();) {
    const size_t end = list.find('\0', at);
    names.push_back(list.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return 0;
}

// The file attributes that a new file takes from the one it replaces.
constexpr unsigned kCarriedFlags = FS_NOCOW_FL | FS_NOATIME_FL | FS_NODUMP_FL | FS_SYNC_FL |
                                   FS_COMPR_FL | FS_NOCOMP_FL | FS_SECRM_FL | FS_UNRM_FL;

}  // namespace

int CopyExtendedAttributes(int from, int to, const FileCalls& calls) {
  std::vector<std::string> names, present;
  if (const int error = AttributeNames(from, names); error != 0) return error;
  if (const int error = AttributeNames(to, present); error != 0) return error;
  for (const std::string& name : present) {
    if (std::find(names.begin(), names.end(), name) == names.end() &&
        ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
      return errno;
  }
  for (const std::string& name : names) {
    std::string value;
    const int error = TakeGrowing(
        [from, &name](char* into, size_t size) {
          return ::fgetxattr(from, name.c_str(), into, size);
        },
        value);
    if (error == ENODATA) continue;  // taken away meanwhile
    if (error != 0) return error;
    if (const int set = calls.setAttribute(to, name.c_str(), value.data(), value.size()); set != 0)
      return set;
  }
  return 0;
}

void CopyFileFlags(int from, int to) {
  int old = 0, now = 0;
  if (::ioctl(from, FS_IOC_GETFLAGS, &old) != 0 || ::ioctl(to, FS_IOC_GETFLAGS, &now) != 0) return;
  // One at a time, so that one the file system refuses leaves the others.
  for (unsigned flag = 1; flag != 0; flag <<= 1) {
    const auto bit = static_cast<int>(flag);
    if ((static_cast<unsigned>(old) & kCarriedFlags & flag) == 0 || (now & bit) != 0) continue;
    int with = now | bit;
    if (::ioctl(to, FS_IOC_SETFLAGS, &with) == 0) now = with;
  }
}

}  // namespace vesk::tools

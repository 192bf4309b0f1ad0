// What a tool's output path names, found the way a write to it has to go.
#pragma once

#include <sys/stat.h>

#include <string>

namespace vesk::tools {

struct OutputTarget {
  enum class Kind {
    New,            // nothing there yet: made at `path`
    File,           // a regular file; `about` holds its mode, owner and links
    Folder,         // never written
    Special,        // a pipe, a terminal, a device or another program's descriptor
    OwnDescriptor,  // a descriptor this program holds open: `descriptor`
  };
  Kind kind = Kind::New;
  std::string path;  // where the links lead
  struct stat about {};
  int descriptor = -1;
  int error = 0;  // not 0: the links cannot be followed, as errno says

  bool IsPipe() const { return S_ISFIFO(about.st_mode); }
};

// Follows the links of `path` one by one, so that a link whose target is not
// there yet names that target (the link stays, its target is made). A link
// that the system keeps in /proc for an open descriptor (/dev/stdout,
// /dev/fd/N, /proc/self/fd/N, /proc/thread-self/fd/N, /proc/PID/fd/N) names
// that descriptor, not the file it shows: that file may have been opened to
// append to it, or be written at a place of the descriptor's own. A file or
// device that this program's standard output (or error) is open on, under
// whatever name, is that descriptor of this program. A link that the system
// will not follow for this program (see OpenAsRedirected) is an `error`, as
// it is for `>`.
OutputTarget FindOutputTarget(const std::string& path);

// Opens `path` for writing (with `flags` added) as a shell's `>` opens it,
// but without cutting it short: through its links by the system itself, and
// made if nothing is there. So the system refuses it where it would refuse
// `>`: a link it will not follow (fs.protected_symlinks), or another user's
// file or pipe in a sticky folder that all may write, which `>` may not open
// (fs.protected_regular, fs.protected_fifos). A descriptor, or -1 with errno
// set.
int OpenAsRedirected(const std::string& path, int flags);

// The folder of `path` with its last slash; empty for the working folder.
std::string FolderOf(const std::string& path);

}  // namespace vesk::tools

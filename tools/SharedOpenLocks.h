// The locks that this process holds on a file through opens it shares with
// other programs: descriptors it inherited, such as a wrapping script's
// (`flock --fcntl 9`, `( flock 9 && TOOL ) 9>>FILE`), whose locks the tool
// would wait for in vain, since they go only when the script lets them go.
// Read from this process's own /proc/self/fdinfo alone, never from another
// process's descriptors, so that finding them costs the same on any machine
// and never waits on another file system (a stopped FUSE server, a dead
// network mount).
#pragma once

#include <sys/stat.h>

namespace vesk::tools {

struct SharedOpenLocks {
  bool record = false;  // an open file's record lock (fcntl F_OFD_SETLK)
  bool flock = false;   // a flock(2) lock
};

// The locks on the file `about` describes that the opens of this process's
// descriptors other than `fd` hold.
SharedOpenLocks SharedOpenLocksOn(int fd, const struct stat& about);

}  // namespace vesk::tools

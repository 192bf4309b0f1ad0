// Who holds a record lock on a file (an open file's, F_OFD_SETLK, or a
// process's, F_SETLK), so that a tool that waits for the writers' lock can say
// for whom, and knows a lock that its own process holds. The system shows
// such a lock in /proc/PID/fdinfo/N for a descriptor N of the open that holds
// it (/proc/locks shows an open file's lock with no process).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace vesk::tools {

// The processes with a descriptor open on the file `about` describes whose
// open holds a record lock on it, as far as this process may see their
// descriptors (a process that is not root's sees only its user's); each once.
// Locks taken with flock(2) and leases, which the writers' lock does not
// meet, are not counted.
std::vector<pid_t> RecordLockHolders(const struct stat& about);

// `pid` with its command's name as a message shows it: `process 12 "flock"`,
// or `process 12` where the name cannot be read.
std::string ProcessForMessage(pid_t pid);

}  // namespace vesk::tools

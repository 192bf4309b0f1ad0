// Who holds a file's writers' lock (a lock taken with flock(2)), as the
// system shows it in /proc/locks, so that a tool that must wait can say for
// whom, and never waits for a lock that its own process, or a process it
// descends from, holds for it (`flock FILE TOOL ...`).
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace vesk::tools {

// The processes that /proc/locks `text` shows holding a flock(2) lock on the
// file `about` describes, in the order shown (a process of another PID
// namespace, shown as 0, is left out; so are those waiting for the lock). A
// line names a file by its inode and its file system's device numbers, which
// are not always those stat(2) gives (btrfs gives a subvolume's own): where
// no line names both, the lines with the inode alone are taken.
std::vector<pid_t> FlockHolders(std::string_view text, const struct stat& about);

// As above, from the system's /proc/locks: empty where it cannot be read.
std::vector<pid_t> FlockHolders(const struct stat& about);

// Whether `pid` is this process or one it descends from, as the parents
// given in /proc/PID/status lead.
bool IsThisOrAncestor(pid_t pid);

// `pid` with its command's name as a message shows it: `process 12 "flock"`,
// or `process 12` where the name cannot be read.
std::string ProcessForMessage(pid_t pid);

}  // namespace vesk::tools

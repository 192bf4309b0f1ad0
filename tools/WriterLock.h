// One writer at a time for a file: every tool that writes a file holds an
// exclusive lock on it (flock(2), which is the file's own, whatever name or
// link leads to it) from before its first change to the file until its
// write has ended, so that a second tool writing the same file waits for the
// first, and the file ends as one whole picture, the later one.
#pragma once

#include <string>

namespace vesk::tools {

// Opens the regular file `path` with `flags` (O_CLOEXEC, O_NOCTTY and
// O_NONBLOCK added: a pipe put in its place is not waited for): a descriptor,
// or -1 with errno set. Where `flags` only reads and the file cannot be
// read, it is opened for writing instead (a write-only file).
int OpenRegular(const std::string& path, int flags);

// Takes the exclusive lock on the file open as `fd`, which the name `path`
// leads to. Where another writer holds it, one line on standard error says
// at once that the program waits, for which file and, where the system shows
// it, for which processes; then it waits for as long as they hold it, and a
// signal that ends the program ends the wait. A lock held by this process or
// by one it descends from (`flock FILE TOOL ...` holds it for the tool) would
// never be let go while the program waits: the file is written without the
// lock then, as it is on a file system that keeps no such locks. The lock
// goes with the last descriptor of this open.
void HoldTheWritersLock(int fd, const std::string& path);

// A descriptor of its own for the file that this program's descriptor `fd`
// is open on (a lock on `fd` itself would be shared with every program that
// has the same open, such as a shell and its other commands): -1 where none
// can be had.
int OwnOpenOf(int fd);

}  // namespace vesk::tools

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

// Waits for the exclusive lock on the file open as `fd`, for as long as
// another writer holds it; a signal that ends the program ends the wait. The
// lock goes with the last descriptor of this open. A file system that keeps
// no such locks is written without one.
void WaitForTheWritersLock(int fd);

// A descriptor of its own for the file that this program's descriptor `fd`
// is open on (a lock on `fd` itself would be shared with every program that
// has the same open, such as a shell and its other commands): -1 where none
// can be had.
int OwnOpenOf(int fd);

}  // namespace vesk::tools

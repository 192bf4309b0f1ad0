// One writer at a time for a file: every tool that writes a file holds a
// write lock on the whole of it from before its first change to the file
// until its write has ended, so that a second tool writing the same file
// waits for the first, and the file ends as one whole picture, the later one.
// The lock is an open file's record lock (fcntl F_OFD_SETLKW): the file's
// own, whatever name, link or descriptor leads to it, and held by the tool's
// own open of it. It never conflicts with a lock taken with flock(2), so a
// script that holds the picture with flock(1) around the tools neither holds
// a tool up nor lets two tools write together. A process's record lock
// (lockf, fcntl F_SETLK) that another program holds on the file is waited for.
#pragma once

#include <string>

namespace vesk::tools {

// Takes the writers' lock on the file open for writing as `fd`, which the
// name `path` leads to. Where another holds it, one line on standard error
// says at once that the program waits, for which file and, where the system
// shows them, for which processes; then it waits for as long as they hold
// it, and a signal that ends the program ends the wait. A lock that this
// process holds itself (a process's lock that came with its exec, or an open
// file's lock on a descriptor it inherited) would never be let go while it
// waits: the file is written without the lock then, as it is on a file
// system that keeps no such locks. The lock goes with the last descriptor of
// this open.
void HoldTheWritersLock(int fd, const std::string& path);

// A descriptor of its own, open for writing, on the file that this
// program's descriptor `fd` is open on (a lock on `fd` itself would be
// shared with every program that has the same open, such as a shell and its
// other commands): -1 where none can be had.
int OwnOpenOf(int fd);

}  // namespace vesk::tools

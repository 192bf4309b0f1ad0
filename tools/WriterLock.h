// One writer at a time for a file: every tool that writes a file holds a
// write lock on the whole of it from before its first change to the file
// until its write has ended, so that a second tool writing the same file
// waits for the first, and the file ends as one whole picture, the later one.
// The lock is an open file's record lock (fcntl F_OFD_SETLKW): the file's
// own, whatever name, link or descriptor leads to it, and held by the tool's
// own open of it. It never conflicts with a lock taken with flock(2), so a
// script that holds the picture with flock(1) around the tools neither holds
// a tool up nor lets two tools write together. A record lock that another
// program holds on the file, a process's (lockf, fcntl F_SETLK) or an open
// file's, is waited for.
#pragma once

#include <sys/types.h>

#include <string>

namespace vesk::tools {

// Takes the writers' lock on the file open for writing as `fd`, which the
// name `path` leads to. Where another holds it, one line on standard error
// says at once that the program waits, for which file and, where the lock
// is a process's, for which process; then it waits for as long as the lock
// is held, and a signal that ends the program ends the wait. A lock that
// would never be let go while the program waits is not waited for:
//  - a process's record lock of this process (one that came with its exec):
//    the file is written without the writers' lock, as on a file system
//    that keeps no such locks, and no other writer takes the lock meanwhile;
//  - an open file's record lock on an open this process shares (a
//    descriptor it inherited from a script that holds the lock, as
//    `flock --fcntl 9` does): the programs that share it, the tools such a
//    script started, take turns by a flock(2) lock on their own opens
//    instead, unless that open holds one of those too.
// The lock goes with the last descriptor of this open.
void HoldTheWritersLock(int fd, const std::string& path);

// A descriptor of its own, open for writing, on the file that this
// program's descriptor `fd` is open on (a lock on `fd` itself would be
// shared with every program that has the same open, such as a shell and its
// other commands): -1 where none can be had.
int OwnOpenOf(int fd);

// Closes `fd`, a descriptor on an output, as close(2) does, but keeps it
// open, for as long as the program runs, where this process holds a
// process's record lock on its file: closing any descriptor of a file lets
// go of every such lock the process holds on it, and a lock that came with
// the program's exec (a script's `lockf`, then `exec TOOL`) is meant to last
// as long as the program.
int CloseOutput(int fd);

// `pid` with its command's name as a message shows it: `process 12 "flock"`,
// or `process 12` where the name cannot be read.
std::string ProcessForMessage(pid_t pid);

}  // namespace vesk::tools

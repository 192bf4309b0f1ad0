// What the developer tools share about their output files: a path is tried
// before any work is done, so one that cannot be written is said at once (not
// after a level has played); a file is written whole or not at all; and the
// exit codes and the message of a failed write are the same in every tool.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "tools/FileCalls.h"

namespace vesk::tools {

inline constexpr int ExitFailed = 1;        // a write, or the work, failed
inline constexpr int ExitBadArguments = 2;  // the command line is wrong

// Empty when `path` can be written the way WriteWhole writes it; otherwise
// the reason, as the system gives it. Nothing is left behind, an existing
// file is not touched, and a pipe is not opened (its reader would see its
// end): it is judged by its access rights.
std::string TryOutput(const std::string& path);

// Writes `bytes` as the file `path`, through its links, as OutputPlan.h
// decides. A file that is replaced is written into a new file beside it
// (named after it: see TemporaryFile.h), which takes the old one's file
// attributes, owner, group, extended attributes (its access control list
// among them) and mode and then its place, so that a write that fails (a
// full disk, a file-size limit) or a program ended by a signal leaves no
// file, neither a cut-short one nor an emptied old one; a file whose owner,
// group, extended attributes and mode a new file cannot be given is written
// in place instead. A file written in place has its room taken before an old
// byte changes (see WriteOver.h), and SIGINT, SIGQUIT, SIGTERM or SIGHUP wait
// for its write to end. Either way the picture is had on the disk before it
// is said to be written: a new file before it takes the old one's place,
// and its folder after. A name is opened as a shell's `>` opens it
// (OutputTarget.h), and refused where `>` would be. A file is held by one
// writer at a time (WriterLock.h), from before its first change to the end
// of its write: a second writer says that it waits, and waits. A pipe waits
// for its reader, as a shell's `>` does; a terminal, a device or another
// program's descriptor is written into; a descriptor of this program where
// it stands, after what the program has printed to it so far (a regular
// file has the room taken first, is held by one writer at a time, and is cut
// back to its old length when the write fails). Empty when written,
// otherwise the reason. `calls` are the system's own but in tests.
std::string WriteWhole(const std::string& path, std::string_view bytes,
                       const FileCalls& calls = SystemFileCalls());

// Whether `path` is a file that each WriteWhole makes anew, whole (a file
// replaced, or one with several names written over from its start), so that
// writing it again leaves only the last: not a stream (a pipe, a terminal, a
// device, a socket) or a descriptor of this program (/dev/stdout), which
// would get each write after the one before.
bool WrittenAnewEachTime(const std::string& path);

// Whether a write to `path` would go into `input`, a regular file that the
// program reads (as fstat describes it): the same file by any name, link or
// descriptor, this program's or another's (/proc/PID/fd/N). A tool refuses such an output before
// any work, as `cp` refuses to copy a file onto itself. What is not a regular file (a terminal, a
// pipe, /dev/null) can be read and written alike.
bool WritesInto(const std::string& path, const struct stat& input);

// Whether `path` leads to the file that this program's standard output is
// open on: a tool that sends its picture there prints its own line to
// standard error instead, so that the picture comes alone.
bool GoesToStandardOutput(const std::string& path);

// "cannot write PATH: WHY", the path quoted as every message quotes a name
// from outside (a line break or a byte that does not print escaped, so that
// a name cannot forge a line of its own).
std::string CannotWrite(const std::string& path, const std::string& why);

}  // namespace vesk::tools

// What a tool prints, checked as the shell's core tools check it: a write to
// standard output or standard error that fails, or a standard output that
// cannot be closed, is never a success. /dev/full, a full disk or a closed
// descriptor gives one line on standard error with the reason, and exit
// code 1.
#pragma once

#include <string_view>

namespace vesk::tools {

// Runs `run` (the tool's body, given its command line) with std::cout and
// std::cerr printing through descriptors 1 and 2 by buffers that keep the
// reason of the first write that fails, then flushes and closes standard
// output. Answers the tool's exit code: `run`'s own, or, where that is 0,
// ExitFailed when what it printed could not all be written ("TOOL: write
// error: REASON" on standard error for standard output; nothing more can be
// said for standard error itself). A standard descriptor that is closed when
// the tool starts is opened on /dev/null for the other direction, so that a
// write to it fails (EBADF) and no file the tool opens takes its number.
int RunWithCheckedPrinting(std::string_view tool, int argc, char** argv,
                           int (*run)(int argc, char** argv));

}  // namespace vesk::tools

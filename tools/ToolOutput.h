// What the developer tools share about their output files: a path is tried
// before any work is done, so one that cannot be written is said at once (not
// after a level has played); a file is written whole or not at all; and the
// exit codes are the same in every tool.
#pragma once

#include <string>
#include <string_view>

namespace vesk::tools {

inline constexpr int ExitFailed = 1;        // a write, or the work, failed
inline constexpr int ExitBadArguments = 2;  // the command line is wrong

// Empty when `path` can be written the way WriteWhole writes it; otherwise
// the reason, as the system gives it. Nothing is left behind and an
// existing file is not touched.
std::string TryOutput(const std::string& path);

// Writes `bytes` as the file `path`, through its links. A plain file is
// written into a new file beside it, which takes the old one's mode (and its
// owner where the system allows) and then its place, so that a write that
// fails (a full disk, say) leaves no file, neither a part of one nor an
// emptied old one. A file with more names than one is written in place, so
// that every name shows the new bytes. A pipe, a terminal, a device or an open
// descriptor (/dev/stdout) is written into. Empty when written, otherwise the
// reason.
std::string WriteWhole(const std::string& path, std::string_view bytes);

}  // namespace vesk::tools

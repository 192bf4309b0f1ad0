// The engine's reports, as its headers give them: a warning of a problem the
// game goes on after, and the fatal end of the process. They forward to the
// program's one report on stderr (platform/Report.h), which the game-facing
// header does not reach.
#pragma once

#include <string_view>

namespace vesk {

// One line on stderr (the line end is added when the message has none).
void engineWarning(std::string_view message);

// The message on stderr, then the process ends at once with status 1.
[[noreturn]] void engineFatalError(std::string_view message);

}  // namespace vesk

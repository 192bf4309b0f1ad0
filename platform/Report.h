// The program's reports, all on stderr, one line each: a warning of a problem
// the program goes on after (a missing or malformed file, a refused request),
// and the fatal ends, after which the whole process ends at once (exit status
// 1), whichever thread finds the fault. The other thread may be parked in the
// hand-off, so no destructor runs.
#pragma once

#include <string_view>

namespace vesk {

// One line on stderr (the line end is added when the message has none).
void warning(std::string_view message);

[[noreturn]] void fatalError(std::string_view message);

// The fatal end of an exception nothing else caught on one of the game's
// threads: "WHERE: WHAT" (what the exception says, "out of memory" for
// std::bad_alloc), never the runtime's own abort. Called only inside a
// catch block; allocates nothing, as memory may be what ran out.
[[noreturn]] void fatalErrorOfException(std::string_view where);

}  // namespace vesk

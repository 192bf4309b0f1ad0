// The program's fatal ends: a message on stderr, then the whole process ends
// at once (exit status 1), whichever thread finds the fault. The other thread
// may be parked in the hand-off, so no destructor runs.
#pragma once

#include <string_view>

namespace vesk {

[[noreturn]] void fatalError(std::string_view message);

// "Run time error, rule 'RULE' in module 'MODULE' does not match": the report
// of a case that no rule covers.
[[noreturn]] void runTimeError(std::string_view rule, std::string_view module);

}  // namespace vesk

// The report of a case that no rule covers, as the engine gives it to games:
// "Run time error, rule 'RULE' in module 'MODULE' does not match" on stderr,
// then the process ends at once with status 1, whichever thread finds the
// case (the other may be waiting in the hand-off).
#pragma once

#include <string_view>

namespace vesk {

[[noreturn]] void runTimeError(std::string_view rule, std::string_view module);

}  // namespace vesk

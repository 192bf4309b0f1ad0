/*
 * Forwards the engine's warning and fatal-error reports to the platform's report functions.
 */
#include "engine/EngineReport.h"

#include "platform/Report.h"

namespace vesk {

void engineWarning(std::string_view message) { warning(message); }

void engineFatalError(std::string_view message) { fatalError(message); }

}  // namespace vesk

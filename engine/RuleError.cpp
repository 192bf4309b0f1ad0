/*
 * Builds the unmatched-rule message from the rule and module names and passes it to `fatalError`.
 */
#include "engine/RuleError.h"

#include <string>

#include "platform/Report.h"

namespace vesk {

void runTimeError(std::string_view rule, std::string_view module) {
  std::string text = "Run time error, rule '";
  text += rule;
  text += "' in module '";
  text += module;
  text += "' does not match\n";
  fatalError(text);
}

}  // namespace vesk

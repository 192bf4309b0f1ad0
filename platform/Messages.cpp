/*
 * Both go to standard error; only the message box adds a line end.
 */
#include <iostream>

#include "platform/Screen.h"

namespace vesk {

void ShowMessageBox(std::string_view text) { std::cerr << text << std::endl; }

void DebugOutput(std::string_view text) { std::cerr << text << std::flush; }

}  // namespace vesk

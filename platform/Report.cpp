#include "platform/Report.h"

#include <cstdio>
#include <cstdlib>

namespace vesk {

void warning(std::string_view message) {
  std::fwrite(message.data(), 1, message.size(), stderr);
  if (message.empty() || message.back() != '\n') {
    std::fputc('\n', stderr);
  }
  std::fflush(stderr);
}

void fatalError(std::string_view message) {
  warning(message);
  std::fflush(stdout);
  std::_Exit(1);
}

}  // namespace vesk

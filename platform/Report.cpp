/*
 * Writes warnings and fatal ends to stderr; fatalError flushes both streams and ends with
 * _Exit(1), and fatalErrorOfException names the current exception before ending through
 * fatalError.
 */
#include "platform/Report.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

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

void fatalErrorOfException(std::string_view where) {
  std::string_view what;
  try {
    // Rethrowing the exception being handled lets the catches below tell its type; a catch-all
    // leaves what empty, so only where is printed.
    throw;
  } catch (const std::bad_alloc&) {
    what = "out of memory (std::bad_alloc)";
  } catch (const std::exception& e) {
    what = e.what();
  } catch (...) {
  }
  std::fwrite(where.data(), 1, where.size(), stderr);
  if (!what.empty()) {
    std::fputs(": ", stderr);
    std::fwrite(what.data(), 1, what.size(), stderr);
  }
  // The message is only a newline, so warning adds no second one and the line written above is
  // ended.
  fatalError("\n");  // the line's end
}

}  // namespace vesk

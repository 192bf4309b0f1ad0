// Text from outside (a file's line, a command-line value) as a message
// quotes it: bounded, and with nothing that would upset a terminal.
// Header-only, so that programs that link no more than the game's rules can
// use it too.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// `text` in double quotes: its first 60 characters, with quotes, backslashes
// and bytes that do not print escaped ("\x1b"), and "..." after the closing
// quote when there is more.
inline std::string QuoteForMessage(std::string_view text) {
  constexpr size_t Shown = 60;
  constexpr char Hex[] = "0123456789abcdef";
  std::string quoted = "\"";
  for (const char c : text.substr(0, Shown)) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == '"' || byte == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      quoted += c;
    } else {
      quoted += "\\x";
      quoted += Hex[byte >> 4];
      quoted += Hex[byte & 0xF];
    }
  }
  quoted += '"';
  if (text.size() > Shown) quoted += "...";
  return quoted;
}

}  // namespace vesk

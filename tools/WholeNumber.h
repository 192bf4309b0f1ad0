// A number on a tool's command line, read the one way every tool reads it.
#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace vesk::tools {

// `text` as a whole number in decimal digits (a '-' first where `least` is
// below 0) from `least` to `most`; nothing for anything else: an empty text,
// a '+', a space, a fraction or a number out of range.
template <typename Number>
std::optional<Number> WholeNumber(std::string_view text, Number least, Number most) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value < least ||
      value > most)
    return std::nullopt;
  return value;
}

}  // namespace vesk::tools

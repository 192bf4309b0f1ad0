// The game's text formats: plain text, "%%", and at most one "%d" with
// flags ('-', '+', ' ', '#', '0') and a width, filled with one integer.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Formatted texts are cut to this many characters, as the game's buffer holds.
inline constexpr size_t TextBufferChars = 1023;

struct FormattedText {
  std::string text;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

// Fills format with value (none: the format must hold no "%d"). Any other
// conversion, a second "%d", a "%d" without a value, or a dangling "%" is
// refused with a message quoting the format.
FormattedText FormatGameText(std::string_view format, std::optional<int32_t> value);

}  // namespace vesk

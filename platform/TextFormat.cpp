/*
 * Expands a game text format by hand: text is copied, "%%" becomes "%", and a single checked "%d"
 * is the only conversion handed to snprintf.
 */
#include "platform/TextFormat.h"

#include <cstdio>
#include <string>

namespace vesk {
namespace {

constexpr std::string_view Flags = "-+ #0";
// A width above the text limit could never fit; it also bounds the stack buffer below.
constexpr size_t MaxWidth = TextBufferChars;

FormattedText Refuse(std::string_view format, const std::string& what) {
  return {{}, "text format \"" + std::string(format) + "\": " + what};
}

}  // namespace

FormattedText FormatGameText(std::string_view format, std::optional<int32_t> value) {
  std::string out;
  bool used = false;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    size_t j = i + 1;
    if (j < format.size() && format[j] == '%') {
      out += '%';
      i = j;
      continue;
    }
    std::string conversion = "%";
    while (j < format.size() && Flags.find(format[j]) != std::string_view::npos)
      conversion += format[j++];
    size_t width = 0;
    while (j < format.size() && format[j] >= '0' && format[j] <= '9') {
      width = width * 10 + static_cast<size_t>(format[j] - '0');
      // Checked at each digit, so a long run of digits is refused before width can overflow;
      // "%2000d" stops at its fourth digit.
      if (width > MaxWidth) return Refuse(format, "field width too large");
      conversion += format[j++];
    }
    // A format ending in "%" or "%5" is refused.
    if (j >= format.size()) return Refuse(format, "ends inside a conversion");
    if (format[j] != 'd')
      return Refuse(format, std::string("conversion %") + format[j] + " is not supported");
    if (used) return Refuse(format, "more than one %d");
    if (!value) return Refuse(format, "%d without a value");
    conversion += 'd';
    // A width of at most 1023, or an int's widest text of 11 characters, fits with room for the
    // terminating null.
    char buffer[MaxWidth + 16];
    std::snprintf(buffer, sizeof buffer, conversion.c_str(), static_cast<int>(*value));
    out += buffer;
    used = true;
    i = j;
  }
  // The cut comes after the whole expansion, so a long plain text is shortened the same way as a
  // wide number.
  if (out.size() > TextBufferChars) out.resize(TextBufferChars);
  return {std::move(out), {}};
}

}  // namespace vesk

#include "platform/QuoteForMessage.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace vesk {
namespace {

// The length of the well-formed UTF-8 character at the start of `text`
// (shortest form, no surrogate, at most U+10FFFF) and its code point; 0 for
// a byte that starts none.
size_t Utf8Character(std::string_view text, uint32_t& point) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  size_t length = 0;
  if (lead < 0x80) {
    point = lead;
    return 1;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, point = lead & 0x07u;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return 0;
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  const bool shortest =
      (length == 3 && point >= 0x800) || (length == 4 && point >= 0x10000) || length == 2;
  if (!shortest || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return 0;
  return length;
}

bool IsControl(uint32_t point) { return point < 0x20 || (point >= 0x7F && point <= 0x9F); }

void AppendByteEscaped(std::string& quoted, unsigned char byte) {
  constexpr char Hex[] = "0123456789abcdef";
  quoted += "\\x";
  quoted += Hex[byte >> 4];
  quoted += Hex[byte & 0xF];
}

// `text` as shown, one piece a character: a printable character as it is
// (a quote or a backslash after a backslash), a control character or a byte
// that is not UTF-8 as its bytes escaped.
std::vector<std::string> ShownCharacters(std::string_view text) {
  std::vector<std::string> shown;
  while (!text.empty()) {
    uint32_t point = 0;
    const size_t length = Utf8Character(text, point);
    std::string piece;
    if (length == 0 || IsControl(point)) {
      const size_t bytes = length == 0 ? 1 : length;
      for (size_t i = 0; i < bytes; ++i)
        AppendByteEscaped(piece, static_cast<unsigned char>(text[i]));
      text.remove_prefix(bytes);
    } else {
      if (point == '"' || point == '\\') piece += '\\';
      piece += text.substr(0, length);
      text.remove_prefix(length);
    }
    shown.push_back(std::move(piece));
  }
  return shown;
}

}  // namespace

std::string QuoteForMessage(std::string_view text) {
  const std::vector<std::string> shown = ShownCharacters(text);
  size_t width = 0;
  for (const std::string& piece : shown) width += piece.size();
  std::string head;
  size_t first = 0;
  if (width > QuotedWhole) {
    // The characters that fit in the head, then those that fit in the tail.
    while (head.size() + shown[first].size() <= QuotedHead) head += shown[first++];
    size_t tailWidth = 0, last = shown.size();
    while (last > first && tailWidth + shown[last - 1].size() <= QuotedTail)
      tailWidth += shown[--last].size();
    std::string quoted = "\"" + head + "\"...\"";
    for (size_t i = last; i < shown.size(); ++i) quoted += shown[i];
    return quoted + "\"";
  }
  std::string quoted = "\"";
  for (const std::string& piece : shown) quoted += piece;
  return quoted + "\"";
}

std::string EscapedForMessage(std::string_view text) {
  std::string escaped;
  for (const std::string& piece : ShownCharacters(text)) escaped += piece;
  return escaped;
}

std::string SettingForMessage(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::string(name) + "=" + QuoteForMessage(value)
                          : std::string(name) + " is not set";
}

}  // namespace vesk

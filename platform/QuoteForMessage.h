// Text from outside (a file's name or line, a command-line value, a setting
// of the environment) as every message of the game and its tools quotes it:
// whole, and with nothing that would upset a terminal or forge a line.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// `text` in double quotes, with quotes and backslashes escaped ("\"",
// "\\"), and control characters (C0, DEL, C1) and bytes that are not UTF-8
// escaped as their bytes ("\x1b", "\xc2\x9b", "\xff"); printable UTF-8 is
// shown as it is. A text shown wider than QuotedWhole bytes is shortened in
// its middle, never at its end (a file's own name stays), as
// "HEAD"..."TAIL", at most QuotedHead and QuotedTail bytes shown, cut
// between whole characters.
std::string QuoteForMessage(std::string_view text);

// The widest text shown whole, and how much of a wider one is shown before
// and after the cut, in bytes as shown (escapes included).
inline constexpr size_t QuotedWhole = 160;
inline constexpr size_t QuotedHead = 48;
inline constexpr size_t QuotedTail = 96;

// A library's own reason, which may hold a value from outside (SDL's "Couldn't
// open FILE" names SDL_DISKAUDIOFILE as it is set), escaped as above but
// neither quoted nor shortened.
std::string EscapedForMessage(std::string_view text);

// The setting `name` of the environment as a message shows it:
// `NAME="value"`, quoted as above, or "NAME is not set".
std::string SettingForMessage(const char* name);

}  // namespace vesk

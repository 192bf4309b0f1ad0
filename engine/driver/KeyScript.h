// Key scripts: the keys of a recorded game, one change a line,
//
//     # comment
//     120 down Right
//     180 up Right
//
// FRAME counts from the first frame of the game (0) across all levels; KEY is
// one of Left Right Up Down Space Enter Esc; lines come in frame order;
// blank lines and lines starting with '#' are skipped. A line holds at most
// KeyScriptMaxLine characters and a script at most KeyScriptMaxBytes, so any
// file is read in a moment with little memory, or refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

struct KeyChange {
  int64_t frame = 0;
  bool down = false;
  int32_t virtualkey = 0;
  friend bool operator==(const KeyChange&, const KeyChange&) = default;
};

struct KeyScript {
  std::vector<KeyChange> changes;  // in frame order
  std::string error;               // "line N: what is wrong" or why it cannot be
                                   // read; empty when read whole
  bool ok() const { return error.empty(); }
};

inline constexpr size_t KeyScriptMaxLine = 256;
inline constexpr size_t KeyScriptMaxBytes = size_t{4} << 20;

KeyScript ReadKeyScript(std::istream& in);

// The script in the file at `path`; the error is the system's reason (with
// no line number) when the file cannot be opened or is a folder.
KeyScript ReadKeyScriptFile(const std::string& path);

// The virtual key of a script's key name; nothing for another name.
std::optional<int32_t> KeyByName(std::string_view name);
// The script's name of a virtual key; empty for a key that has none.
std::string_view KeyName(int32_t virtualkey);

}  // namespace vesk

/*
 * Reads key scripts line by line into KeyChange lists and maps the script's key names to virtual
 * keys through one seven-entry table. ReadKeyScriptFile checks the path and opens it, then hands
 * the stream to ReadKeyScript. ReadKeyScript pulls each line through ReadLine with a length cap,
 * counts the script's bytes, and splits each remaining line into frame, change and key. On the
 * first fault it returns an error with no changes, so a caller gets either the whole script or
 * nothing.
 */
#include "engine/driver/KeyScript.h"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>

#include "engine/driver/OneThreadDriver.h"
#include "engine/driver/QuoteForMessage.h"
#include "engine/driver/WholeNumber.h"

namespace vesk {

namespace {

// The one table behind both KeyByName and KeyName, so a name accepted in a script always turns
// back into the same name.
constexpr std::array<std::pair<std::string_view, int32_t>, 7> Keys{{
    {"Left", VkLeft},
    {"Right", VkRight},
    {"Up", VkUp},
    {"Down", VkDown},
    {"Space", VkSpace},
    {"Enter", VkEnter},
    {"Esc", VkEscape},
}};

}  // namespace

// Names compare exactly and case matters: "Left" is found, "left" is not.
std::optional<int32_t> KeyByName(std::string_view name) {
  for (const auto& [n, vk] : Keys)
    if (n == name) return vk;
  return std::nullopt;
}

// Returns the first table entry with this key, or an empty view for any other key.
std::string_view KeyName(int32_t virtualkey) {
  for (const auto& [n, vk] : Keys)
    if (vk == virtualkey) return n;
  return {};
}

namespace {

enum class LineRead { Line, End, TooLong };

// Reads one line (without its '\n') of at most `limit` characters; a longer
// one is read no further than one character past the limit.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit) {
  // The line is emptied first, so a caller never sees leftovers from the previous call.
  line.clear();
  std::streambuf* buffer = in.rdbuf();
  if (buffer == nullptr) return LineRead::End;
  using Traits = std::istream::traits_type;
  for (;;) {
    // Characters come straight from the buffer, one at a time, so nothing beyond the cap is ever
    // held in memory.
    const Traits::int_type c = buffer->sbumpc();
    if (Traits::eq_int_type(c, Traits::eof())) {
      in.setstate(std::ios::eofbit);
      // A last line with no '\n' still counts as a line; only a read that finds nothing at all is
      // End.
      return line.empty() ? LineRead::End : LineRead::Line;
    }
    if (Traits::to_char_type(c) == '\n') return LineRead::Line;
    line += Traits::to_char_type(c);
    // With a limit of 257, the 258th character stops the read and the rest of that line stays
    // unread.
    if (line.size() > limit) return LineRead::TooLong;
  }
}

}  // namespace

KeyScript ReadKeyScript(std::istream& in) {
  KeyScript script;
  std::string line;
  int64_t number = 0;
  size_t size = 0;
  // Every fault clears the changes read so far, so a failed script never yields part of its keys.
  const auto fail = [&](const std::string& what) {
    script.error = "line " + std::to_string(number) + ": " + what;
    script.changes.clear();
    return script;
  };
  for (;;) {
    LineRead read = LineRead::End;
    // A throwing stream buffer is turned into badbit, so read errors and exceptions share one exit
    // below.
    try {
      // One extra character lets a 256-character line ending in "\r\n" through; the check after
      // the '\r' is stripped still refuses 257 real characters.
      read = ReadLine(in, line, KeyScriptMaxLine + 1);  // the limit and a '\r'
    } catch (const std::exception&) {
      in.setstate(std::ios::badbit);
    }
    if (in.bad()) {
      script.changes.clear();
      script.error = "cannot be read after line " + std::to_string(number);
      return script;
    }
    if (read == LineRead::End) break;
    // Blank and comment lines are counted too, so "line N" in an error is the file's own line
    // number.
    ++number;
    if (read == LineRead::TooLong) {
      return fail("longer than " + std::to_string(KeyScriptMaxLine) +
                  " characters: " + QuoteForMessage(line));
    }
    // The line's '\n' counts where there was one: the last line may have none.
    size += line.size() + (in.eof() ? 0 : 1);
    // With '\n' counted, 4 MB is 4194304 bytes, and the message shows 4194304 >> 20 = 4.
    if (size > KeyScriptMaxBytes) {
      return fail("the script is longer than " + std::to_string(KeyScriptMaxBytes >> 20) + " MB");
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > KeyScriptMaxLine) {
      return fail("longer than " + std::to_string(KeyScriptMaxLine) +
                  " characters: " + QuoteForMessage(line));
    }
    // Leading spaces and tabs are ignored, so an indented '#' still starts a comment.
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string frame, change, key, extra;
    words >> frame >> change >> key;
    // An empty key means the line held fewer than three words.
    if (key.empty()) return fail("expected FRAME down|up KEY, got " + QuoteForMessage(line));
    if (words >> extra) return fail("unexpected " + QuoteForMessage(extra) + " after the key");
    KeyChange c;
    // A frame is read as every number of the command line is (no "-0", no
    // "+5"), so a script and a --frames or --shot say the same frame alike.
    switch (ReadWholeNumber(frame, int64_t{0}, std::numeric_limits<int64_t>::max(), c.frame)) {
      case NumberFault::None: break;
      case NumberFault::TooLarge:
        return fail("frame " + QuoteForMessage(frame) + " is too large (at most " +
                    std::to_string(std::numeric_limits<int64_t>::max()) + ")");
      default:
        return fail(QuoteForMessage(frame) + " is not a frame number (a whole number from 0)");
    }
    if (change != "down" && change != "up")
      return fail(QuoteForMessage(change) + " is neither down nor up");
    c.down = change == "down";
    const std::optional<int32_t> vk = KeyByName(key);
    if (!vk)
      return fail("unknown key " + QuoteForMessage(key) + " (Left Right Up Down Space Enter Esc)");
    c.virtualkey = *vk;
    // Equal frames are allowed, so one frame can change several keys; only a frame lower than the
    // last one read is refused.
    if (!script.changes.empty() && c.frame < script.changes.back().frame) {
      return fail("frame " + QuoteForMessage(frame) + " comes before frame " +
                  std::to_string(script.changes.back().frame) + " of an earlier line");
    }
    script.changes.push_back(c);
  }
  return script;
}

KeyScript ReadKeyScriptFile(const std::string& path) {
  KeyScript script;
  struct stat about {};
  // A missing or unreachable path gives the system's reason, and no line number.
  if (::stat(path.c_str(), &about) != 0) {
    script.error = std::strerror(errno);
    return script;
  }
  // A folder is refused before any attempt to open it, with the system's message for EISDIR.
  if (S_ISDIR(about.st_mode)) {
    script.error = std::strerror(EISDIR);
    return script;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    script.error = std::strerror(errno);
    return script;
  }
  return ReadKeyScript(in);
}

}  // namespace vesk

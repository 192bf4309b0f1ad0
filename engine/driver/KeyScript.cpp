#include "engine/driver/KeyScript.h"

#include <array>
#include <charconv>
#include <sstream>
#include <utility>

#include "engine/driver/OneThreadDriver.h"

namespace vesk {

namespace {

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

std::optional<int32_t> KeyByName(std::string_view name) {
  for (const auto& [n, vk] : Keys)
    if (n == name) return vk;
  return std::nullopt;
}

std::string_view KeyName(int32_t virtualkey) {
  for (const auto& [n, vk] : Keys)
    if (vk == virtualkey) return n;
  return {};
}

KeyScript ReadKeyScript(std::istream& in) {
  KeyScript script;
  std::string line;
  int64_t number = 0;
  const auto fail = [&](const std::string& what) {
    script.error = "line " + std::to_string(number) + ": " + what;
    script.changes.clear();
    return script;
  };
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream words(line);
    std::string frame, change, key, extra;
    words >> frame >> change >> key;
    if (key.empty()) return fail("expected FRAME down|up KEY, got \"" + line + "\"");
    if (words >> extra) return fail("unexpected \"" + extra + "\" after the key");
    KeyChange c;
    const auto [end, err] = std::from_chars(frame.data(), frame.data() + frame.size(), c.frame);
    if (err != std::errc{} || end != frame.data() + frame.size() || c.frame < 0) {
      return fail("\"" + frame + "\" is not a frame number (a whole number from 0)");
    }
    if (change != "down" && change != "up")
      return fail("\"" + change + "\" is neither down nor up");
    c.down = change == "down";
    const std::optional<int32_t> vk = KeyByName(key);
    if (!vk) return fail("unknown key \"" + key + "\" (Left Right Up Down Space Enter Esc)");
    c.virtualkey = *vk;
    if (!script.changes.empty() && c.frame < script.changes.back().frame) {
      return fail("frame " + frame + " comes before frame " +
                  std::to_string(script.changes.back().frame) + " of an earlier line");
    }
    script.changes.push_back(c);
  }
  return script;
}

}  // namespace vesk

#include "game/SeedOption.h"

#include <charconv>

namespace vesk::game {

std::optional<int32_t> parseSeed(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > MaxSeed) {
    return std::nullopt;
  }
  return value;
}

std::optional<int32_t> parseSeedOptions(int argc, const char* const* argv) {
  int32_t seed = NoSeedGiven;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg != "--seed" || i + 1 >= argc || seed != NoSeedGiven) return std::nullopt;
    const std::optional<int32_t> value = parseSeed(argv[++i]);
    if (!value) return std::nullopt;
    seed = *value;
  }
  return seed;
}

}  // namespace vesk::game

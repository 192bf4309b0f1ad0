#include "game/SeedOption.h"

#include <charconv>

#include "engine/driver/QuoteForMessage.h"

namespace vesk::game {

std::optional<int32_t> parseSeed(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size() || value < MinSeed ||
      value > MaxSeed) {
    return std::nullopt;
  }
  return value;
}

SeedOptions seedArgument(const char* value) {
  SeedOptions options;
  if (const std::optional<int32_t> seed = value != nullptr ? parseSeed(value) : std::nullopt) {
    options.seed = *seed;
  } else {
    options.error =
        "--seed needs a number from " + std::to_string(MinSeed) + " to " + std::to_string(MaxSeed);
    if (value != nullptr) options.error += ", not " + QuoteForMessage(value);
  }
  return options;
}

SeedOptions parseSeedOptions(int argc, const char* const* argv) {
  SeedOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg != "--seed") {
      options.error = (arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
                      QuoteForMessage(arg);
      return options;
    }
    if (options.seed != NoSeedGiven) {
      options.error = "--seed is given twice";
      return options;
    }
    options = seedArgument(i + 1 < argc ? argv[++i] : nullptr);
    if (!options.error.empty()) return options;
  }
  return options;
}

}  // namespace vesk::game

/*
 * Reads the game's command line into a SeedOptions. parseSeedOptions walks argv once: it handles
 * "--" and "--help" itself and hands the word after each "--seed" to seedArgument, which checks it
 * with parseSeed against MinSeed..MaxSeed. The first problem found stops the walk and leaves its
 * message in error. GameUsage gives the text that PrintGameHelp writes on standard output.
 */
#include "game/SeedOption.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/driver/QuoteForMessage.h"
#include "engine/driver/WholeNumber.h"

namespace vesk::game {

std::optional<int32_t> parseSeed(std::string_view text) {
  return WholeNumber(text, MinSeed, MaxSeed);
}

SeedOptions seedArgument(const char* value) {
  SeedOptions options;
  // A missing value (nullptr) takes the same refusal path as a value out of range, so "--seed" at
  // the end of the line reports the range too.
  if (const std::optional<int32_t> seed = value != nullptr ? parseSeed(value) : std::nullopt) {
    options.seed = *seed;
  } else {
    options.error = WholeNumberRefused("--seed", value, MinSeed, MaxSeed);
  }
  return options;
}

std::string GameUsage() {
  return "usage: veskaroo [--seed N]   (N from " + std::to_string(MinSeed) + " to " +
         std::to_string(MaxSeed) + ")\n";
}

int PrintGameHelp() {
  const std::string usage = GameUsage();
  errno = 0;
  const bool written = std::fputs(usage.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
  if (written) return 0;
  // If the failing call left errno at 0, the message falls back to EIO's text so it never shows an
  // empty or success reason.
  std::fprintf(stderr, "veskaroo: write error: %s\n", std::strerror(errno != 0 ? errno : EIO));
  return 1;
}

SeedOptions parseSeedOptions(int argc, const char* const* argv) {
  SeedOptions options;
  bool optionsEnd = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!optionsEnd && arg == "--") {
      optionsEnd = true;
      continue;
    }
    if (!optionsEnd && arg == "--help") {
      options.help = true;
      continue;
    }
    // After "--", every word is an unexpected argument; before it, any word starting with "-"
    // (even "-" alone) is an unknown option.
    if (optionsEnd || arg != "--seed") {
      options.error =
          (!optionsEnd && arg.starts_with("-") ? "unknown option " : "unexpected argument ") +
          QuoteForMessage(arg);
      return options;
    }
    // A successful seedArgument always sets a seed from 1 to 65536, so anything but NoSeedGiven
    // means an earlier --seed.
    if (options.seed != NoSeedGiven) {
      options.error = "--seed is given twice";
      return options;
    }
    // seedArgument builds fresh options, so a --help seen earlier is saved and restored here;
    // "--help --seed 5" keeps help true and seed 5.
    const bool help = options.help;
    options = seedArgument(i + 1 < argc ? argv[++i] : nullptr);
    options.help = help;
    if (!options.error.empty()) return options;
  }
  return options;
}

}  // namespace vesk::game

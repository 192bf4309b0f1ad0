// The seed a command line asks for with --seed N: the game's one option, and
// replay's and routefind's too.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk::game {

// The generator's states that move: 0 would stay 0 and draw nothing else.
inline constexpr int32_t MinSeed = 1;
inline constexpr int32_t MaxSeed = 65536;
// What the options answer when they name no seed: take the time of day's.
inline constexpr int32_t NoSeedGiven = -1;

// A whole number from MinSeed to MaxSeed, read as every number of a command
// line is read (engine/driver/WholeNumber.h); nothing otherwise.
std::optional<int32_t> parseSeed(std::string_view text);

// A seed a command line asks for, or what is wrong with the command line.
struct SeedOptions {
  int32_t seed = NoSeedGiven;
  std::string error;  // empty when the command line is understood
  bool help = false;  // --help: print the usage and nothing else
};

// The game's usage, as --help prints it on standard output and a wrong
// command line on standard error after its message.
std::string GameUsage();

// --help: the usage on standard output. Answers the exit status: 0, or 1
// with "veskaroo: write error: REASON" on standard error where standard
// output could not take it.
int PrintGameHelp();

// The value given to --seed (nullptr when the command line ends first): its
// seed, or a message that quotes it and names the range.
SeedOptions seedArgument(const char* value);

// The game's command line: the seed it asks for (NoSeedGiven without --seed),
// --help, or what is wrong with it. "--" ends the options (the game takes no
// other argument).
SeedOptions parseSeedOptions(int argc, const char* const* argv);

}  // namespace vesk::game

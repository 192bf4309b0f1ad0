// The program's one option: --seed N plays a reproducible game.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vesk::game {

inline constexpr int32_t MaxSeed = 65535;
// What the options answer when they name no seed: take the time of day's.
inline constexpr int32_t NoSeedGiven = -1;

// A whole number from 0 to MaxSeed written in decimal digits only; nothing otherwise.
std::optional<int32_t> parseSeed(std::string_view text);

// The seed the command line asks for (NoSeedGiven without --seed); nothing
// when an option or its value is not understood.
std::optional<int32_t> parseSeedOptions(int argc, const char* const* argv);

}  // namespace vesk::game

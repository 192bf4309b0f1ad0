// The game's command line: --seed with the generator's states that move (1
// to 65536, read as every number of a command line is read) and nothing
// else, with a message that names what was wrong; --help; "--".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SeedOption.h"

namespace vesk::game::test {
namespace {

// Puts the program name in front as argv[0], so each case lists only the arguments a user types.
SeedOptions parse(std::vector<const char*> args) {
  args.insert(args.begin(), "veskaroo");
  return parseSeedOptions(static_cast<int>(args.size()), args.data());
}

TEST(SeedOption, TakesTheSeedsThatMove) {
  // Leading zeros are read away however many there are, so a 32-digit zero-padded 42 still reads
  // as 42, and a trailing "--" ends the options without an error.
  const std::pair<std::vector<const char*>, int32_t> good[] = {
      {{}, NoSeedGiven},
      {{"--seed", "1"}, 1},
      {{"--seed", "42"}, 42},
      {{"--seed", "65535"}, 65535},
      {{"--seed", "65536"}, 65536},
      {{"--seed", "00007"}, 7},
      {{"--seed", "000001"}, 1},
      {{"--seed", "00000000000000000000000000000042"}, 42},
      {{"--seed", "9", "--"}, 9},
  };
  for (const auto& [args, seed] : good) {
    const SeedOptions o = parse(args);
    EXPECT_EQ(o.error, "") << seed;
    EXPECT_EQ(o.seed, seed);
  }
}

TEST(SeedOption, RefusesAnythingElseNamingIt) {
  const std::string range = "--seed needs a number from 1 to 65536";
  // Each refusal quotes the text given, with a control byte written as a visible escape.
  // 4294967297 is 2^32 + 1, so the case checks that a too-large seed is reported as too large
  // rather than wrapping to 1. Anything after "--" is an argument, even one that looks like an
  // option.
  const std::pair<std::vector<const char*>, std::string> bad[] = {
      {{"--seed"}, range},
      {{"--seed", "0"}, range + ", not \"0\""},
      {{"--seed", "-1"}, range + ", not \"-1\""},
      {{"--seed", "+5"}, range + ", not \"+5\""},
      {{"--seed", " 5"}, range + ", not \" 5\""},
      {{"--seed", "12x"}, range + ", not \"12x\""},
      {{"--seed", "-0"}, range + ", not \"-0\""},
      {{"--seed", "65537"}, "--seed \"65537\" is too large (at most 65536)"},
      {{"--seed", "4294967297"}, "--seed \"4294967297\" is too large (at most 65536)"},
      {{"--seed", "\x1b[2J"}, range + ", not \"\\x1b[2J\""},
      {{"--seed", "1", "--seed", "2"}, "--seed is given twice"},
      {{"--fast"}, "unknown option \"--fast\""},
      {{"extra"}, "unexpected argument \"extra\""},
      {{"--", "--seed", "5"}, "unexpected argument \"--seed\""},
  };
  for (const auto& [args, error] : bad) EXPECT_EQ(parse(args).error, error);
}

TEST(SeedOption, HelpAsksForTheUsage) {
  EXPECT_TRUE(parse({"--help"}).help);
  // --help asks for the usage even after a good seed, but after "--" it is an unexpected argument
  // instead.
  EXPECT_TRUE(parse({"--seed", "3", "--help"}).help);
  EXPECT_FALSE(parse({"--seed", "3"}).help);
  EXPECT_NE(parse({"--", "--help"}).error, "");
  EXPECT_EQ(GameUsage(), "usage: veskaroo [--seed N]   (N from 1 to 65536)\n");
}

}  // namespace
}  // namespace vesk::game::test

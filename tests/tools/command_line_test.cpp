// How the game and its tools read a command line and quote what they show
// of it: one reading of whole numbers everywhere (both bounds taken, any
// leading zeros, a sign only below 0, "too large" said as such), names
// quoted whole with only control bytes and invalid UTF-8 escaped, a very
// long one shortened in its middle, and "--" ending the options.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/driver/WholeNumber.h"
#include "platform/QuoteForMessage.h"
#include "tools/CommandLine.h"

namespace vesk::test {
namespace {

constexpr int64_t kMost64 = std::numeric_limits<int64_t>::max();
constexpr int32_t kLeast32 = std::numeric_limits<int32_t>::min();
constexpr int32_t kMost32 = std::numeric_limits<int32_t>::max();

TEST(WholeNumbers, AreReadOneWayWithBothBoundsTaken) {
  const struct {
    const char* text;
    int32_t least, most;
    std::optional<int32_t> read;
  } cases[] = {
      {"1", 1, 4, 1},
      {"4", 1, 4, 4},  // the upper bound is taken
      {"0", 1, 4, std::nullopt},
      {"5", 1, 4, std::nullopt},
      {"000001", 1, 65536, 1},
      {"00000000000000000000000000000042", 1, 65536, 42},
      {"+3", 1, 4, std::nullopt},
      {"-0", 0, 4, std::nullopt},  // a sign only below 0
      {"-0", kLeast32, kMost32, std::nullopt},
      {"-7", kLeast32, kMost32, -7},
      {"-00007", kLeast32, kMost32, -7},
      {"-7", 0, 4, std::nullopt},
      {"-", kLeast32, kMost32, std::nullopt},
      {"", 0, 4, std::nullopt},
      {" 3", 0, 4, std::nullopt},
      {"3 ", 0, 4, std::nullopt},
      {"3.0", 0, 4, std::nullopt},
      {"1e3", 0, 10000, std::nullopt},
      {"0x10", 0, 100, std::nullopt},
      {"2147483647", kLeast32, kMost32, kMost32},
      {"-2147483648", kLeast32, kMost32, kLeast32},
      {"2147483648", kLeast32, kMost32, std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WholeNumber(c.text, c.least, c.most), c.read)
        << QuoteForMessage(c.text) << " from " << c.least << " to " << c.most;
}

TEST(WholeNumbers, ARefusalSaysTheRangeOrThatTheNumberIsTooLarge) {
  const struct {
    const char* what;
    const char* text;
    int64_t least, most;
    std::string said;
  } cases[] = {
      {"--levels", "5", 1, 4, "--levels \"5\" is too large (at most 4)"},
      {"--levels", "0", 1, 4, "--levels needs a number from 1 to 4, not \"0\""},
      {"--levels", nullptr, 1, 4, "--levels needs a number from 1 to 4"},
      {"--frames", "99999999999999999999", 0, kMost64,
       "--frames \"99999999999999999999\" is too large (at most 9223372036854775807)"},
      {"--frames", "-1", 0, kMost64, "--frames needs a whole number of 0 or more, not \"-1\""},
      {"--frames", "x", 0, kMost64, "--frames needs a whole number of 0 or more, not \"x\""},
      {"--frames", "+5", 0, kMost64, "--frames needs a whole number of 0 or more, not \"+5\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WholeNumberRefused(c.what, c.text, c.least, c.most), c.said) << c.said;
  EXPECT_EQ(WholeNumberRefused("Y", "99999999999", kLeast32, kMost32),
            "Y \"99999999999\" is too large (at most 2147483647)");
  EXPECT_EQ(WholeNumberRefused("X", "-0", kLeast32, kMost32), "X needs a whole number, not \"-0\"");
}

TEST(Quoting, ShowsPrintableUtf8AsItIsAndEscapesControlsAndBrokenBytes) {
  const struct {
    std::string text, quoted;
  } cases[] = {
      {"plain.bmp", "\"plain.bmp\""},
      {"", "\"\""},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb8",
       "\"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x90\xb8\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"line\nforged", "\"line\\x0aforged\""},
      {"\x1b[31mred", "\"\\x1b[31mred\""},
      {"del\x7f", "\"del\\x7f\""},
      {"csi\xc2\x9b"
       "2J",
       "\"csi\\xc2\\x9b2J\""},      // C1 control, as UTF-8
      {"cut\xc3", "\"cut\\xc3\""},  // a character cut short
      {"bad\xff\xfe", "\"bad\\xff\\xfe\""},
      {"long\xc0\xaf", "\"long\\xc0\\xaf\""},         // an overlong '/'
      {"sur\xed\xa0\x80", "\"sur\\xed\\xa0\\x80\""},  // a surrogate
      {std::string("nul\0x", 5), "\"nul\\x00x\""},
  };
  for (const auto& c : cases) EXPECT_EQ(QuoteForMessage(c.text), c.quoted) << c.quoted;
}

// A library's reason is escaped alike, but neither quoted nor shortened.
TEST(Quoting, ALibrarysReasonIsEscapedInPlace) {
  EXPECT_EQ(EscapedForMessage("Couldn't open /tmp/\x1b[31mx\ny \xc3\xa9"),
            "Couldn't open /tmp/\\x1b[31mx\\x0ay \xc3\xa9");
  const std::string longReason(400, 'r');
  EXPECT_EQ(EscapedForMessage(longReason), longReason);
}

TEST(Quoting, ShortensAVeryLongNameInItsMiddleNeverAtItsEnd) {
  const std::string folder = "/" + std::string(300, 'd') + "/";
  const std::string quoted = QuoteForMessage(folder + "nope/a.bmp");
  EXPECT_EQ(quoted, "\"/" + std::string(QuotedHead - 1, 'd') + "\"...\"" +
                        std::string(QuotedTail - 11, 'd') + "/nope/a.bmp\"");
  // Two names that differ at their end are told apart.
  EXPECT_NE(quoted, QuoteForMessage(folder + "b.bmp"));
  // A name of QuotedWhole bytes is shown whole.
  const std::string whole(QuotedWhole, 'w');
  EXPECT_EQ(QuoteForMessage(whole), "\"" + whole + "\"");
  // The cut falls between whole characters: "é" is two bytes.
  std::string accents;
  while (accents.size() < 400) accents += "\xc3\xa9";
  const std::string cut = QuoteForMessage("x" + accents);
  EXPECT_EQ(cut.find("\\x"), std::string::npos) << cut;
}

TEST(CommandLines, TwoDashesEndTheOptionsAndAnOptionGivenTwiceIsSaid) {
  const char* words[] = {"tool", "--frames", "5", "-3", "--frames", "--", "-x", "--help"};
  char* argv[std::size(words)];
  for (size_t i = 0; i < std::size(words); ++i) argv[i] = const_cast<char*>(words[i]);
  tools::CommandLine line(static_cast<int>(std::size(words)), argv);
  std::vector<std::string> seen;
  while (line.Next()) {
    std::string word(line.word());
    if (line.IsOption(true)) {
      const std::string twice = line.GivenTwice();
      word = "option " + word + (twice.empty() ? "" : " (" + twice + ")");
      if (twice.empty()) word += " " + std::string(line.Value());
    }
    seen.push_back(word);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"option --frames 5", "-3",
                                            "option --frames (--frames is given twice)", "-x",
                                            "--help"}));
}

}  // namespace
}  // namespace vesk::test

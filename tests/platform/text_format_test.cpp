/*
 * Checks FormatGameText, which fills a format with at most one integer: the flags and widths it
 * takes, refusals naming the format, and the cut to TextBufferChars.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/TextFormat.h"

namespace vesk::test {
namespace {

TEST(FormatGameText, FillsOneIntegerConversion) {
  struct Case {
    const char* format;
    std::optional<int32_t> value;
    const char* text;
  };
  // A value given to a format with no conversion is ignored, and %% gives one percent sign either
  // way.
  const Case cases[] = {
      {"GAME OVER", std::nullopt, "GAME OVER"},
      {"Score  %07d", 120, "Score  0000120"},
      {"Lives %4d", 3, "Lives    3"},
      {"%-4d|", 3, "3   |"},
      {"%+d", 3, "+3"},
      {"% d", 3, " 3"},
      {"%d%%", 50, "50%"},
      {"100%%", std::nullopt, "100%"},
      {"%d", INT32_MIN + 1, "-2147483647"},
      {"no value used", 7, "no value used"},
      {"", std::nullopt, ""},
  };
  for (const Case& c : cases) {
    const FormattedText t = FormatGameText(c.format, c.value);
    EXPECT_TRUE(t.ok()) << c.format << ": " << t.error;
    EXPECT_EQ(t.text, c.text) << c.format;
  }
}

TEST(FormatGameText, RefusesWhatItCannotFill) {
  // A lone % at the end, a length, a precision, a width with no conversion or a second %d are
  // refused.
  const std::pair<const char*, std::optional<int32_t>> cases[] = {
      {"%s", 1}, {"%d", std::nullopt}, {"%d and %d", 1}, {"100%", 1}, {"%ld", 1}, {"%5", 1},
      {"%x", 1}, {"%99999d", 1},       {"%.3d", 1},      {"%c", 65},
  };
  for (const auto& [format, value] : cases) {
    const FormattedText t = FormatGameText(format, value);
    EXPECT_FALSE(t.ok()) << format;
    EXPECT_NE(t.error.find(format), std::string::npos) << t.error;
  }
}

TEST(FormatGameText, CutsAtTheBufferSize) {
  const std::string longText(3000, 'x');
  EXPECT_EQ(FormatGameText(longText, std::nullopt).text.size(), TextBufferChars);
  // A width of 1000 pads the result past the buffer, so it is cut though the format is short.
  EXPECT_EQ(FormatGameText("%1000d" + std::string(100, 'y'), 1).text.size(), TextBufferChars);
}

}  // namespace
}  // namespace vesk::test

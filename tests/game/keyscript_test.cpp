// Key scripts: what a line says, and the line number of what is wrong.
#include "engine/driver/KeyScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <streambuf>

#include "engine/driver/OneThreadDriver.h"
#include "engine/driver/WholeNumber.h"
#include "tests/platform/TempFolder.h"

namespace vesk::test {
namespace {

// Wraps the text in a string stream, so each test reads a script just as `ReadKeyScript` reads any
// stream.
KeyScript read(const std::string& text) {
  std::istringstream in(text);
  return ReadKeyScript(in);
}

TEST(KeyScript, ReadsChangesSkippingCommentsAndBlankLines) {
  // The text mixes a leading comment, a blank line, indentation, a CRLF line end and an indented
  // comment. Only the four key lines become changes, in their order. Frame 12 appears twice and is
  // taken, so an equal frame does not count as going backwards.
  const KeyScript s = read(
      "# a recorded game\n\n  10 down Right\r\n12 up Right\n12 down Space\n  # more\n900 up Esc\n");
  ASSERT_TRUE(s.ok()) << s.error;
  EXPECT_EQ(
      s.changes,
      (std::vector<KeyChange>{
          {10, true, VkRight}, {12, false, VkRight}, {12, true, VkSpace}, {900, false, VkEscape}}));
}

TEST(KeyScript, EveryKeyByName) {
  // Names are matched exactly and the mapping runs both ways: each name finds its key and each key
  // gives back that same name.
  const std::pair<const char*, int32_t> keys[] = {
      {"Left", VkLeft},   {"Right", VkRight}, {"Up", VkUp},     {"Down", VkDown},
      {"Space", VkSpace}, {"Enter", VkEnter}, {"Esc", VkEscape}};
  for (const auto& [name, vk] : keys) {
    EXPECT_EQ(KeyByName(name), vk) << name;
    EXPECT_EQ(KeyName(vk), name) << name;
  }
  // Case matters, and only the short name "Esc" is known; a key with no name gives the empty
  // string.
  EXPECT_FALSE(KeyByName("left"));
  EXPECT_FALSE(KeyByName("Escape"));
  EXPECT_EQ(KeyName(VkTab), "");
}

TEST(KeyScript, ABadLineIsNamedByItsNumber) {
  const std::pair<const char*, const char*> bad[] = {
      {"1 down Left\n\nx down Left\n", "line 3: "},
      {"1 down Left\n-4 up Left\n", "line 2: "},
      {"5 press Left\n", "line 1: "},
      {"5 down Shift\n", "line 1: unknown key"},
      {"5 down\n", "line 1: expected"},
      {"5 down Left now\n", "line 1: unexpected"},
      {"9 down Left\n8 up Left\n", "line 2: frame \"8\" comes before frame 9"},
      {"99999999999999999999 down Left\n", "line 1: "},
      {"1.5 down Left\n", "line 1: "},
  };
  for (const auto& [text, start] : bad) {
    const KeyScript s = read(text);
    EXPECT_FALSE(s.ok()) << text;
    // `rfind(start, 0) == 0` checks that the error begins with `start`.
    EXPECT_EQ(s.error.rfind(start, 0), 0u) << text << " -> " << s.error;
    // A refused script keeps no changes, not even those of the good lines before the bad one.
    EXPECT_TRUE(s.changes.empty());
  }
}

// A frame is read as the command line reads a number: what one takes and
// refuses, the other does too ("-0" and "+5" refused, leading zeros taken).
TEST(KeyScript, AFrameIsReadAsTheCommandLineReadsANumber) {
  constexpr int64_t Most = std::numeric_limits<int64_t>::max();
  const struct {
    const char* frame;
    std::optional<int64_t> read;  // nothing: refused
    const char* error;            // the refusal, after "line 1: "
  } cases[] = {
      {"0", 0, ""},
      {"000120", 120, ""},
      {"9223372036854775807", Most, ""},
      {"-0", {}, "\"-0\" is not a frame number (a whole number from 0)"},
      {"-00", {}, "\"-00\" is not a frame number (a whole number from 0)"},
      {"+5", {}, "\"+5\" is not a frame number (a whole number from 0)"},
      {"-4", {}, "\"-4\" is not a frame number (a whole number from 0)"},
      {"0x10", {}, "\"0x10\" is not a frame number (a whole number from 0)"},
      {"1e3", {}, "\"1e3\" is not a frame number (a whole number from 0)"},
      {"9223372036854775808",
       {},
       "frame \"9223372036854775808\" is too large (at most 9223372036854775807)"},
      {"99999999999999999999",
       {},
       "frame \"99999999999999999999\" is too large (at most 9223372036854775807)"},
  };
  for (const auto& c : cases) {
    const KeyScript s = read(std::string(c.frame) + " down Left\n");
    // Each frame text is checked twice, by `WholeNumber` alone and inside a script, so the two
    // readers agree on every case.
    EXPECT_EQ(WholeNumber(c.frame, int64_t{0}, Most), c.read) << c.frame;
    if (c.read) {
      ASSERT_TRUE(s.ok()) << c.frame << ": " << s.error;
      EXPECT_EQ(s.changes, (std::vector<KeyChange>{{*c.read, true, VkLeft}})) << c.frame;
    } else {
      // Here the whole error is compared, not just its start.
      EXPECT_EQ(s.error, std::string("line 1: ") + c.error) << c.frame;
      EXPECT_TRUE(s.changes.empty()) << c.frame;
    }
  }
}

// A stream of `length` characters `fill` and then a line end, made as it is
// read; it counts what was taken from it.
class EndlessLine : public std::streambuf {
 public:
  // Fills the whole 4096-byte chunk once; `left_` counts how many fill characters remain to be
  // served.
  EndlessLine(size_t length, char fill) : left_(length) { chunk_.fill(fill); }
  size_t served() const { return served_; }

 protected:
  // Serves the fill in chunks of up to 4096 characters, then a single '\n' from `newline_`, then
  // end of file. For a length of 5000 it serves 4096, then 904, then 1, so `served_` ends at 5001.
  int_type underflow() override {
    if (left_ == 0 && ended_) return traits_type::eof();
    if (left_ == 0) {
      ended_ = true;
      newline_ = '\n';
      setg(&newline_, &newline_, &newline_ + 1);
    } else {
      const size_t n = std::min(left_, chunk_.size());
      left_ -= n;
      setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    }
    // Counts what is handed to the stream's buffer, whether or not the reader goes on to consume
    // it.
    served_ += static_cast<size_t>(egptr() - eback());
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::array<char, 4096> chunk_{};
  size_t left_;
  size_t served_ = 0;
  bool ended_ = false;
  char newline_ = '\n';
};

// A line far beyond the bound (100 MB, or no line end at all as /dev/zero
// gives) is refused after reading little more than the bound, and the message
// quotes only the line's start, escaped.
TEST(KeyScript, AnOverlongLineIsRefusedWhileReading) {
  // A line of '7's, and a line of NUL bytes as /dev/zero gives.
  for (const char fill : {'7', '\0'}) {
    // 100 << 20 is 104857600 characters, with the line end only after all of them.
    EndlessLine source(size_t{100} << 20, fill);
    std::istream in(&source);
    const KeyScript s = ReadKeyScript(in);
    EXPECT_EQ(s.error.rfind("line 1: longer than 256 characters: \"", 0), 0u) << s.error;
    // The quote is cut short, so the message stays small even for a 100 MB line.
    EXPECT_LT(s.error.size(), 300u);
    if (fill == '\0') {
      // The NUL bytes are quoted escaped as \x00, not raw.
      EXPECT_NE(s.error.find("\\x00\\x00"), std::string::npos) << s.error;
    }
    // At most two 4096-character chunks are taken, so reading stops soon after the bound instead
    // of running through the 100 MB.
    EXPECT_LE(source.served(), 2u * 4096u);
  }
  const std::string longest(KeyScriptMaxLine, '#');
  // A comment line of exactly `KeyScriptMaxLine` characters ended by CRLF is still read, so the
  // carriage return does not count against the bound; one more '#' is refused.
  EXPECT_TRUE(read(longest + "\r\n1 down Left\n").ok());
  EXPECT_EQ(read(longest + "#\n").error.rfind("line 1: longer than 256 characters", 0), 0u);
}

TEST(KeyScript, AScriptOverTheSizeBoundIsRefusedWhileReading) {
  std::string big;
  while (big.size() <= KeyScriptMaxBytes) big += "# a comment to fill the script with\n";
  const KeyScript s = read(big + "1 down Left\n");
  // Even a refusal for size names a line.
  EXPECT_EQ(s.error.rfind("line ", 0), 0u) << s.error;
  EXPECT_NE(s.error.find("longer than 4 MB"), std::string::npos) << s.error;
}

// The bound is on the file's bytes: a script of exactly 4 MB is read, one
// byte more is refused, whether or not its last line ends with '\n'.
TEST(KeyScript, TheSizeBoundCountsTheBytesOfTheFile) {
  ASSERT_EQ(KeyScriptMaxBytes, size_t{4} * 1024 * 1024);
  const std::string lastLine = "1 down Left";
  for (const bool newlineAtEnd : {true, false}) {
    const std::string end = lastLine + (newlineAtEnd ? "\n" : "");
    for (const size_t total : {KeyScriptMaxBytes, KeyScriptMaxBytes + 1}) {
      // Blank lines pad the text to exactly `total` bytes and add no changes, so the one key line
      // is the only content.
      const std::string text = std::string(total - end.size(), '\n') + end;
      ASSERT_EQ(text.size(), total);
      const KeyScript s = read(text);
      if (total == KeyScriptMaxBytes) {
        EXPECT_TRUE(s.ok()) << "newline at end " << newlineAtEnd << ": " << s.error;
        EXPECT_EQ(s.changes.size(), 1u);
      } else {
        EXPECT_NE(s.error.find("longer than 4 MB"), std::string::npos)
            << "newline at end " << newlineAtEnd << ": " << s.error;
      }
    }
  }
}

TEST(KeyScript, WhatIsQuotedIsShortAndPrintable) {
  const std::pair<std::string, std::string> bad[] = {
      {"1 down \x1b[2J\n", "line 1: unknown key \"\\x1b[2J\" (Left Right Up Down Space Enter Esc)"},
      {"1 \"down\\ Left\n", "line 1: \"\\\"down\\\\\" is neither down nor up"},
      {"1 down Left " + std::string(100, 'x') + "\n",
       "line 1: unexpected \"" + std::string(100, 'x') + "\" after the key"},
      {"1 down Left " + std::string(200, 'x') + "y\n",
       "line 1: unexpected \"" + std::string(48, 'x') + "\"...\"" + std::string(95, 'x') +
           "y\" after the key"},
      {"\xff\xfe\n", "line 1: expected FRAME down|up KEY, got \"\\xff\\xfe\""},
      {"9 down Left\n" + std::string(239, '0') + "1 up Left\n",
       "line 2: frame \"" + std::string(48, '0') + "\"...\"" + std::string(95, '0') +
           "1\" comes before frame 9 of an earlier line"},
  };
  for (const auto& [text, error] : bad) EXPECT_EQ(read(text).error, error);
}

TEST(KeyScript, AFileThatIsNotAScriptIsRefusedWithTheReason) {
  // A scratch folder gives a path that is a directory, and also a file name inside it that does
  // not exist.
  TempFolder scratch;
  const std::pair<std::string, std::string> bad[] = {
      {scratch.path().string(), "Is a directory"},
      {(scratch.path() / "missing.keys").string(), "No such file or directory"},
  };
  // For a file that cannot be opened, the error is the system's reason alone, with no line prefix.
  for (const auto& [path, error] : bad) EXPECT_EQ(ReadKeyScriptFile(path).error, error) << path;
  const KeyScript zeros = ReadKeyScriptFile("/dev/zero");
  EXPECT_EQ(zeros.error.rfind("line 1: longer than 256 characters", 0), 0u) << zeros.error;
  // A folder opened as a stream fails to read, and says so.
  std::ifstream folder(scratch.path());
  EXPECT_EQ(ReadKeyScript(folder).error, "cannot be read after line 0");
}

}  // namespace
}  // namespace vesk::test

// A tool's command line, read as the shell's own tools read theirs: "--help"
// asks for the usage (printed on standard output, exit code 0), "--" ends
// the options so that a name that begins with '-' can follow it, and an
// option given twice is refused.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace vesk::tools {

class CommandLine {
 public:
  CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

  // Moves to the next word, past a first "--": false at the end.
  bool Next() {
    for (;;) {
      if (++at_ >= argc_) return false;
      if (!ended_ && word() == "--") {
        ended_ = true;
        continue;
      }
      return true;
    }
  }
  std::string_view word() const { return argv_[at_]; }

  // Whether the word is an option: before "--", it begins with '-' and is
  // more than that. Where `numbers` (a tool that takes numbers below 0), a
  // '-' before a digit begins an argument instead.
  bool IsOption(bool numbers = false) const {
    const std::string_view w = word();
    if (ended_ || w.size() < 2 || w[0] != '-') return false;
    return !(numbers && w[1] >= '0' && w[1] <= '9');
  }

  // The value of the option: the next word, taken; nullptr where the
  // command line ends first.
  const char* Value() { return at_ + 1 < argc_ ? argv_[++at_] : nullptr; }

  // Empty the first time the option (one the tool knows) is given, else
  // what is wrong.
  std::string GivenTwice() {
    if (given_.insert(std::string(word())).second) return {};
    return std::string(word()) + " is given twice";
  }

 private:
  int argc_;
  char** argv_;
  int at_ = 0;
  bool ended_ = false;
  std::set<std::string, std::less<>> given_;
};

}  // namespace vesk::tools

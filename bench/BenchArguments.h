// A benchmark's command line, read as the tools read theirs
// (tools/CommandLine.h, engine/driver/WholeNumber.h): "--help" prints the
// usage on standard output and ends with 0 (1 where it cannot be written),
// "--" ends the options, and a wrong argument (an unknown option, one
// given twice, one argument too many, a number that is not whole or out of
// its range) is said on one line of standard error, quoted as names are,
// followed by the usage, and ends the benchmark with exit code 2 before
// any work.
//
//   vesk::bench::Arguments args("soak", Usage);
//   if (const auto end = args.read(argc, argv, {}, 2)) return *end;
//   vesk::bench::Number frames{"FRAMES", 1, kMost, 1000000};
//   if (const auto end = args.numbers({&frames})) return *end;
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/driver/QuoteForMessage.h"
#include "engine/driver/WholeNumber.h"
#include "tools/CommandLine.h"
#include "tools/ToolOutput.h"

namespace vesk::bench {

// A whole number a benchmark takes in its place on the command line.
struct Number {
  const char* name;  // as the usage shows it: "FRAMES"
  int64_t least, most;
  int64_t value;  // the default, until the command line gives another
};

inline constexpr int64_t kNoMost = std::numeric_limits<int64_t>::max();

class Arguments {
 public:
  Arguments(const char* program, const char* usage) : program_(program), usage_(usage) {}

  // Reads the command line: the options of `options` (each at most once),
  // and at most `most` other words. Nothing where the benchmark is to run,
  // else the exit code to end with now. Where `numbers`, a '-' before a
  // digit begins a word (a number below 0, refused as a number), not an
  // option.
  std::optional<int> read(int argc, char** argv, std::initializer_list<std::string_view> options,
                          size_t most, bool numbers = true) {
    tools::CommandLine line(argc, argv);
    while (line.Next()) {
      const std::string_view word = line.word();
      if (!line.IsOption(numbers)) {
        if (words_.size() == most) return refuse("unexpected argument " + QuoteForMessage(word));
        words_.emplace_back(word);
        continue;
      }
      if (word == "--help") return printUsage();
      bool known = false;
      for (const std::string_view o : options) known = known || o == word;
      if (!known) return refuse("unknown option " + QuoteForMessage(word));
      if (const std::string twice = line.GivenTwice(); !twice.empty()) return refuse(twice);
      given_.emplace(word);
    }
    return std::nullopt;
  }

  bool given(std::string_view option) const { return given_.contains(option); }
  const std::vector<std::string>& words() const { return words_; }

  // The words read as the numbers, in their order (those not given keep
  // their defaults): nothing where all were whole and in range, else exit
  // code 2, the first refused said.
  std::optional<int> numbers(std::initializer_list<Number*> numbers) const {
    size_t at = 0;
    for (Number* n : numbers) {
      if (at == words_.size()) break;
      const std::string& text = words_[at++];
      const std::optional<int64_t> value = WholeNumber(text, n->least, n->most);
      if (!value) return refuse(WholeNumberRefused(n->name, text.c_str(), n->least, n->most));
      n->value = *value;
    }
    return std::nullopt;
  }

  // Says what is wrong, then the usage, on standard error: exit code 2.
  int refuse(const std::string& what) const {
    std::fprintf(stderr, "%s: %s\n%s", program_, what.c_str(), usage_);
    return tools::ExitBadArguments;
  }

 private:
  // The usage on standard output, which must take it whole and close.
  int printUsage() const {
    errno = 0;
    const bool written = std::fputs(usage_, stdout) >= 0 && std::fflush(stdout) == 0;
    const int why = errno;
    if (std::fclose(stdout) == 0 && written) return 0;
    std::fprintf(stderr, "%s: write error: %s\n", program_, std::strerror(why != 0 ? why : errno));
    return tools::ExitFailed;
  }

  const char* program_;
  const char* usage_;
  std::vector<std::string> words_;
  std::set<std::string, std::less<>> given_;
};

}  // namespace vesk::bench

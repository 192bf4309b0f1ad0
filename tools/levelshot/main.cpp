// levelshot: what the engine and runtime draw for a level seen from a view
// position, written as a 24-bit BMP picture to look at.
// Usage: levelshot [--] LEVEL X Y OUT.bmp [FRAMES]
//   LEVEL   Title, Level0, Level0b, Level1 or Level2
//   X Y     the view's top left, in pixels of the level from its top left (the
//           runtime holds the view inside the level: the position drawn is said)
//   FRAMES  how many frames to play before the picture is taken (default 3)
// Bad arguments: a message and exit code 2. The output is tried before the
// level plays: a path that cannot be written is said at once, exit code 1
// (as for a write that fails at the end). The game's pictures are the ones
// built into the program, so it runs from any folder. It says what it wrote
// on standard output, or on standard error when the picture goes there.
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/driver/QuoteForMessage.h"
#include "engine/driver/WholeNumber.h"
#include "tools/CheckedPrinting.h"
#include "tools/CommandLine.h"
#include "tools/ToolOutput.h"
#include "tools/levelshot/LevelShot.h"

namespace {

using vesk::QuoteForMessage;
using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

constexpr int32_t Least = std::numeric_limits<int32_t>::min();
constexpr int32_t Most = std::numeric_limits<int32_t>::max();

void printUsage(std::ostream& to) {
  to << "usage: levelshot [--] LEVEL X Y OUT.bmp [FRAMES]\n  LEVEL is one of:";
  for (const auto& level : vesk::levelshot::levelPictures()) to << " " << level.name;
  to << "\n  X, Y: the view's top left, in pixels of the level (held inside the level)\n"
        "  FRAMES: frames to play first, 1 or more (default 3)\n"
        "exit status: 0 written; 1 the picture could not be written or drawn; 2 a wrong\n"
        "  command line\n";
}

int usage(const std::string& problem) {
  std::cerr << "levelshot: " << problem << "\n";
  printUsage(std::cerr);
  return ExitBadArguments;
}

int run(int argc, char** argv) {
  // The arguments, with "--" and --help read as every tool reads them (a
  // view position below 0 is an argument, not an option).
  std::vector<std::string> args;
  vesk::tools::CommandLine line(argc, argv);
  while (line.Next()) {
    if (!line.IsOption(true)) {
      args.emplace_back(line.word());
    } else if (line.word() == "--help") {
      printUsage(std::cout);
      return 0;
    } else {
      return usage("unknown option " + QuoteForMessage(line.word()));
    }
  }
  if (args.size() != 4 && args.size() != 5)
    return usage("expected 4 or 5 arguments, got " + std::to_string(args.size()));
  const std::string_view name = args[0];
  const vesk::levelshot::LevelPicture* level = vesk::levelshot::findLevelPicture(name);
  if (level == nullptr) return usage("unknown level " + QuoteForMessage(name));
  const std::optional<int32_t> x = vesk::WholeNumber(args[1], Least, Most);
  if (!x) return usage(vesk::WholeNumberRefused("X", args[1].c_str(), Least, Most));
  const std::optional<int32_t> y = vesk::WholeNumber(args[2], Least, Most);
  if (!y) return usage(vesk::WholeNumberRefused("Y", args[2].c_str(), Least, Most));
  const std::string& out = args[3];
  if (out.empty()) return usage("the output file name is empty");
  int32_t frames = 3;
  if (args.size() == 5) {
    const std::optional<int32_t> f = vesk::WholeNumber(args[4], int32_t{1}, Most);
    if (!f) return usage(vesk::WholeNumberRefused("FRAMES", args[4].c_str(), int32_t{1}, Most));
    frames = *f;
  }
  if (const std::string why = vesk::tools::TryOutput(out); !why.empty()) {
    std::cerr << "levelshot: " << vesk::tools::CannotWrite(out, why) << "\n";
    return ExitFailed;
  }
  // A picture sent to standard output comes there alone.
  std::ostream& said = vesk::tools::GoesToStandardOutput(out) ? std::cerr : std::cout;

  vesk::Point2 drawn;
  const std::optional<vesk::Surface16> shot = vesk::levelshot::shootLevel(
      *level, vesk::Point2{*x, *y}, frames, vesk::embeddedResources(), &drawn);
  if (!shot) {
    std::cerr << "levelshot: the level ended before frame " << frames
              << " was drawn; nothing written\n";
    return ExitFailed;
  }
  std::string error;
  if (!vesk::levelshot::saveBmp24(*shot, out, error)) {
    std::cerr << "levelshot: " << vesk::tools::CannotWrite(out, error) << "\n";
    return ExitFailed;
  }
  said << "levelshot: wrote " << QuoteForMessage(out) << ": " << name << " from (" << drawn.x
       << ", " << drawn.y << "), frame " << frames << ", " << shot->width() << " x "
       << shot->height() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("levelshot", argc, argv, run);
}

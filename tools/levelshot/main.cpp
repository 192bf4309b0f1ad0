// levelshot: what the engine and runtime draw for a level seen from a view
// position, written as a 24-bit BMP picture to look at.
// Usage: levelshot LEVEL X Y OUT.bmp [FRAMES]
//   LEVEL   Title, Level0, Level0b, Level1 or Level2
//   X Y     the view position the level starts at (clamped to the level by the runtime)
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

#include "assets/EmbeddedResources.h"
#include "engine/driver/QuoteForMessage.h"
#include "tools/CheckedPrinting.h"
#include "tools/ToolOutput.h"
#include "tools/WholeNumber.h"
#include "tools/levelshot/LevelShot.h"

namespace {

using vesk::QuoteForMessage;
using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

std::optional<int32_t> Coordinate(std::string_view text) {
  return vesk::tools::WholeNumber(text, std::numeric_limits<int32_t>::min(),
                                  std::numeric_limits<int32_t>::max());
}

int usage(const std::string& problem) {
  std::cerr << "levelshot: " << problem << "\n"
            << "usage: levelshot LEVEL X Y OUT.bmp [FRAMES]\n  LEVEL is one of:";
  for (const auto& level : vesk::levelshot::levelPictures()) std::cerr << " " << level.name;
  std::cerr << "\n  X, Y: the view position; FRAMES: frames to play first, 1 or more (default 3)\n";
  return ExitBadArguments;
}

int run(int argc, char** argv) {
  if (argc != 5 && argc != 6)
    return usage("expected 4 or 5 arguments, got " + std::to_string(argc - 1));
  const std::string_view name = argv[1];
  const vesk::levelshot::LevelPicture* level = vesk::levelshot::findLevelPicture(name);
  if (level == nullptr) return usage("unknown level " + QuoteForMessage(name));
  const std::optional<int32_t> x = Coordinate(argv[2]);
  const std::optional<int32_t> y = Coordinate(argv[3]);
  if (!x || !y)
    return usage("the view position " + QuoteForMessage(std::string(argv[2]) + " " + argv[3]) +
                 " is not two whole numbers");
  const std::string out = argv[4];
  if (out.empty()) return usage("the output file name is empty");
  int32_t frames = 3;
  if (argc == 6) {
    const std::optional<int32_t> f =
        vesk::tools::WholeNumber(argv[5], int32_t{1}, std::numeric_limits<int32_t>::max());
    if (!f)
      return usage("FRAMES " + QuoteForMessage(argv[5]) + " is not a whole number of 1 or more");
    frames = *f;
  }
  if (const std::string why = vesk::tools::TryOutput(out); !why.empty()) {
    std::cerr << "levelshot: " << vesk::tools::CannotWrite(out, why) << "\n";
    return ExitFailed;
  }
  // A picture sent to standard output comes there alone.
  std::ostream& said = vesk::tools::GoesToStandardOutput(out) ? std::cerr : std::cout;

  const std::optional<vesk::Surface16> shot =
      vesk::levelshot::shootLevel(*level, vesk::Point2{*x, *y}, frames, vesk::embeddedResources());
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
  said << "levelshot: wrote " << QuoteForMessage(out) << ": " << name << " from (" << *x << ", "
       << *y << "), frame " << frames << ", " << shot->width() << " x " << shot->height() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("levelshot", argc, argv, run);
}

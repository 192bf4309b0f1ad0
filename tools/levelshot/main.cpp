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
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "assets/EmbeddedResources.h"
#include "tools/ToolOutput.h"
#include "tools/levelshot/LevelShot.h"

namespace {

using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

std::optional<int32_t> parseInt(std::string_view text) {
  int32_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

int usage(const std::string& problem) {
  std::fprintf(stderr, "levelshot: %s\n", problem.c_str());
  std::fprintf(stderr, "usage: levelshot LEVEL X Y OUT.bmp [FRAMES]\n  LEVEL is one of:");
  for (const auto& level : vesk::levelshot::levelPictures())
    std::fprintf(stderr, " %.*s", static_cast<int>(level.name.size()), level.name.data());
  std::fprintf(
      stderr, "\n  X, Y: the view position; FRAMES: frames to play first, 1 or more (default 3)\n");
  return ExitBadArguments;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && argc != 6)
    return usage("expected 4 or 5 arguments, got " + std::to_string(argc - 1));
  const std::string_view name = argv[1];
  const vesk::levelshot::LevelPicture* level = vesk::levelshot::findLevelPicture(name);
  if (level == nullptr) return usage("unknown level \"" + std::string(name) + "\"");
  const std::optional<int32_t> x = parseInt(argv[2]);
  const std::optional<int32_t> y = parseInt(argv[3]);
  if (!x || !y)
    return usage("the view position \"" + std::string(argv[2]) + " " + argv[3] +
                 "\" is not two whole numbers");
  const std::string out = argv[4];
  if (out.empty()) return usage("the output file name is empty");
  int32_t frames = 3;
  if (argc == 6) {
    const std::optional<int32_t> f = parseInt(argv[5]);
    if (!f || *f < 1)
      return usage("FRAMES \"" + std::string(argv[5]) + "\" is not a whole number of 1 or more");
    frames = *f;
  }
  if (const std::string why = vesk::tools::TryOutput(out); !why.empty()) {
    std::fprintf(stderr, "levelshot: %s\n", vesk::tools::CannotWrite(out, why).c_str());
    return ExitFailed;
  }
  // A picture sent to standard output comes there alone.
  std::FILE* const said = vesk::tools::GoesToStandardOutput(out) ? stderr : stdout;

  const std::optional<vesk::Surface16> shot =
      vesk::levelshot::shootLevel(*level, vesk::Point2{*x, *y}, frames, vesk::embeddedResources());
  if (!shot) {
    std::fprintf(stderr, "levelshot: the level ended before frame %d was drawn; nothing written\n",
                 frames);
    return ExitFailed;
  }
  std::string error;
  if (!vesk::levelshot::saveBmp24(*shot, out, error)) {
    std::fprintf(stderr, "levelshot: %s\n", vesk::tools::CannotWrite(out, error).c_str());
    return ExitFailed;
  }
  std::fprintf(said, "%s: %.*s from (%d, %d), frame %d, %d x %d\n", out.c_str(),
               static_cast<int>(name.size()), name.data(), *x, *y, frames, shot->width(),
               shot->height());
  return 0;
}

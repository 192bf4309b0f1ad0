// replay: plays the whole game headless from the title with a seed and a key
// script, and prints what happened, one line per happening.
//
//   replay [--seed N] [--frames N] [--sounds] [--shot FRAME:OUT.bmp]... [KEYS]
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "assets/EmbeddedResources.h"
#include "game/SeedOption.h"
#include "tools/ToolOutput.h"
#include "tools/levelshot/LevelShot.h"
#include "tools/replay/Replay.h"

namespace {

constexpr const char* Usage =
    "usage: replay [--seed N] [--frames N] [--sounds] [--shot FRAME:OUT.bmp]... [KEYS]\n";

int badArgument(const std::string& what) {
  std::cerr << "replay: " << what << "\n" << Usage;
  return 2;
}

bool wholeNumber(std::string_view text, int64_t& value) {
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
  return err == std::errc{} && end == text.data() + text.size() && value >= 0;
}

}  // namespace

int main(int argc, char** argv) {
  vesk::replay::Options options;
  std::string keysPath;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--seed") {
      if (!hasValue) return badArgument("--seed needs a number from 0 to 65535");
      const auto seed = vesk::game::parseSeed(argv[++i]);
      if (!seed)
        return badArgument("--seed needs a number from 0 to 65535, not \"" + std::string(argv[i]) +
                           "\"");
      options.seed = *seed;
    } else if (arg == "--frames") {
      if (!hasValue || !wholeNumber(argv[++i], options.frames))
        return badArgument("--frames needs a whole number");
    } else if (arg == "--sounds") {
      options.sounds = true;
    } else if (arg == "--shot") {
      const std::string_view shot = hasValue ? std::string_view(argv[++i]) : std::string_view();
      const size_t colon = shot.find(':');
      int64_t frame = 0;
      if (colon == std::string_view::npos || colon + 1 == shot.size() ||
          !wholeNumber(shot.substr(0, colon), frame)) {
        return badArgument("--shot needs FRAME:OUT.bmp");
      }
      const std::string path(shot.substr(colon + 1));
      if (const std::string why = vesk::tools::TryOutput(path); !why.empty()) {
        std::cerr << "replay: cannot write " << path << ": " << why << "\n";
        return vesk::tools::ExitFailed;
      }
      options.shots[frame].push_back(path);
    } else if (!arg.empty() && arg[0] == '-') {
      return badArgument("unknown option " + std::string(arg));
    } else if (keysPath.empty()) {
      keysPath = arg;
    } else {
      return badArgument("more than one key script");
    }
  }
  if (!keysPath.empty()) {
    std::ifstream in(keysPath);
    if (!in) return badArgument("cannot read the key script " + keysPath);
    vesk::KeyScript script = vesk::ReadKeyScript(in);
    if (!script.ok()) {
      std::cerr << "replay: " << keysPath << ": " << script.error << "\n";
      return 2;
    }
    options.keys = std::move(script.changes);
  }
  bool shotsOk = true;
  options.onShot = [&shotsOk](int64_t, const std::string& path, const vesk::Surface16& picture) {
    std::string error;
    if (!vesk::levelshot::saveBmp24(picture, path, error)) {
      std::cerr << "replay: cannot write " << path << ": " << error << "\n";
      shotsOk = false;
    }
  };
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  vesk::replay::play(options, vesk::embeddedResources(), std::cout);
  std::cout.flush();
  return shotsOk ? 0 : 1;
}

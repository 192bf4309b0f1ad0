// replay: plays the whole game headless from the title with a seed and a key
// script, and prints what happened, one line per happening.
//
//   replay [--seed N] [--frames N] [--sounds] [--shot FRAME:OUT.bmp]... [KEYS]
#include <sys/stat.h>

#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "assets/EmbeddedResources.h"
#include "engine/driver/QuoteForMessage.h"
#include "engine/driver/WholeNumber.h"
#include "game/SeedOption.h"
#include "tools/CheckedPrinting.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessSdl.h"
#include "tools/KeyScriptArgument.h"
#include "tools/ToolOutput.h"
#include "tools/levelshot/LevelShot.h"
#include "tools/replay/Replay.h"

namespace {

using vesk::QuoteForMessage;

// Printed after every refused command line and alone on --help; the exit statuses it lists are the
// ones run returns.
constexpr const char* Usage =
    "usage: replay [--seed N] [--frames N] [--sounds] [--shot FRAME:OUT.bmp]... [--] [KEYS]\n"
    "       (--seed from 1 to 65536, 1 by default; --frames 100000 by default)\n"
    "exit status: 0 played; 1 an output could not be written; 2 a wrong command line or key\n"
    "       script, or a shot the game ended before\n";

// Every refusal goes through here, so each says its problem on one line, shows the usage and ends
// with ExitBadArguments.
int badArgument(const std::string& what) {
  std::cerr << "replay: " << what << "\n" << Usage;
  return vesk::tools::ExitBadArguments;
}

// Accepts 0 up to the largest int64_t: --frames 0 and a shot at frame 0 are both allowed here, and
// the frame-limit check below sorts them out.
std::optional<int64_t> wholeNumber(std::string_view text) {
  return vesk::WholeNumber(text, int64_t{0}, std::numeric_limits<int64_t>::max());
}

// "--shot FRAME:PATH" as the command line gave it.
std::string shotArgument(int64_t frame, const std::string& path) {
  return "--shot " + QuoteForMessage(std::to_string(frame) + ":" + path);
}

int run(int argc, char** argv) {
  vesk::replay::Options options;
  std::optional<std::string> keysPath;
  vesk::tools::CommandLine line(argc, argv);
  while (line.Next()) {
    const std::string_view arg = line.word();
    if (!line.IsOption()) {
      // Only one key script can be named; a second bare word is refused rather than taking its
      // place.
      if (keysPath)
        return badArgument("a second key script " + QuoteForMessage(arg) + " (one at most)");
      if (arg.empty()) return badArgument("the key script's name is empty");
      keysPath = arg;
      continue;
    }
    if (arg == "--help") {
      std::cout << Usage;
      return 0;
    }
    const bool known = arg == "--seed" || arg == "--frames" || arg == "--sounds" || arg == "--shot";
    if (!known) return badArgument("unknown option " + QuoteForMessage(arg));
    // --shot may be given many times; every other option is refused the second time.
    if (arg != "--shot") {
      if (const std::string twice = line.GivenTwice(); !twice.empty()) return badArgument(twice);
    }
    if (arg == "--seed") {
      const vesk::game::SeedOptions seed = vesk::game::seedArgument(line.Value());
      if (!seed.error.empty()) return badArgument(seed.error);
      options.seed = seed.seed;
    } else if (arg == "--frames") {
      const char* value = line.Value();
      const std::optional<int64_t> frames = value != nullptr ? wholeNumber(value) : std::nullopt;
      if (!frames)
        return badArgument(vesk::WholeNumberRefused("--frames", value, int64_t{0},
                                                    std::numeric_limits<int64_t>::max()));
      options.frames = *frames;
    } else if (arg == "--sounds") {
      options.sounds = true;
    } else {
      const char* value = line.Value();
      const std::string given = value != nullptr ? ", not " + QuoteForMessage(value) : "";
      // Without a value the text is empty, find gives npos, and the refusal below names no value.
      const std::string_view shot = value != nullptr ? std::string_view(value) : std::string_view();
      // The first colon splits the value, so the path may hold colons: "5:a:b.bmp" gives frame 5
      // and path "a:b.bmp"; ":x.bmp" has no frame number and "5:" no path, and both are refused.
      const size_t colon = shot.find(':');
      const std::optional<int64_t> frame =
          colon != std::string_view::npos ? wholeNumber(shot.substr(0, colon)) : std::nullopt;
      if (!frame || colon + 1 == shot.size())
        return badArgument("--shot needs FRAME:OUT.bmp" + given);
      // Several paths for one frame keep their command-line order, and each gets its own copy of
      // the picture.
      options.shots[*frame].emplace_back(shot.substr(colon + 1));
    }
  }
  // A shot past the frame limit would never be drawn: said before playing.
  if (!options.shots.empty() && options.shots.rbegin()->first >= options.frames) {
    // shots is a std::map, so its last entry has the latest frame. For example, with --frames 100
    // and --shot 100:x.bmp, frame 100 ≥ 100, and the message says the run stops after frame 99.
    // Only the first path of that frame is named.
    const auto& [frame, paths] = *options.shots.rbegin();
    const std::string limit = "(--frames " + std::to_string(options.frames) + ")";
    return badArgument(
        shotArgument(frame, paths.front()) + " is never drawn: " +
        (options.frames == 0
             ? "the run draws no frame " + limit
             : "the run stops after frame " + std::to_string(options.frames - 1) + " " + limit));
  }
  if (keysPath) {
    // ReadKeyScriptArgument is given this stat, and WritesInto then uses it to tell whether a shot
    // path is the script's own file.
    struct stat read {};
    vesk::KeyScript script = vesk::tools::ReadKeyScriptArgument(*keysPath, &read);
    if (!script.ok()) {
      std::cerr << "replay: " << QuoteForMessage(*keysPath) << ": " << script.error << "\n";
      return vesk::tools::ExitBadArguments;
    }
    options.keys = std::move(script.changes);
    // A shot written over the key script would lose it.
    for (const auto& [frame, paths] : options.shots) {
      for (const std::string& path : paths) {
        if (vesk::tools::WritesInto(path, read))
          return badArgument(shotArgument(frame, path) + " is the key script " +
                             QuoteForMessage(*keysPath) + " (the same file)");
      }
    }
  }
  // Every shot path is tried before any frame plays, so a path that cannot be written ends the run
  // with exit 1 at once.
  for (const auto& [frame, paths] : options.shots) {
    for (const std::string& path : paths) {
      if (const std::string why = vesk::tools::TryOutput(path); !why.empty()) {
        std::cerr << "replay: " << vesk::tools::CannotWrite(path, why) << "\n";
        return vesk::tools::ExitFailed;
      }
    }
  }
  bool shotsOk = true;
  std::set<int64_t> drawn;
  // The frame counts as drawn even when its save fails, so a failed save gives exit 1 and not the
  // "was not drawn" exit 2.
  options.onShot = [&](int64_t frame, const std::string& path, const vesk::Surface16& picture) {
    drawn.insert(frame);
    std::string error;
    if (!vesk::levelshot::saveBmp24(picture, path, error)) {
      std::cerr << "replay: " << vesk::tools::CannotWrite(path, error) << "\n";
      shotsOk = false;
    }
  };
  vesk::tools::UseDummyDrivers();
  // Each line goes out as it is printed, so that a standard output that
  // cannot take it stops the run at once, not after it.
  std::cout << std::unitbuf;
  // This is false when the frame limit stopped the run, and also when standard output refused a
  // line; the check below tells those two apart.
  const bool ended = vesk::replay::play(options, vesk::embeddedResources(), std::cout);
  std::cout.flush();
  // This is checked before the shots, so a run cut short by its output gives exit 1 and no list of
  // shots that were not drawn.
  if (!std::cout) return vesk::tools::ExitFailed;  // said as a write error
  // The game can end before a shot's frame, which only playing tells.
  bool shotsDrawn = true;
  for (const auto& [frame, paths] : options.shots) {
    // A frame with several paths is checked once; each of its paths is named in the message.
    if (drawn.contains(frame)) continue;
    for (const std::string& path : paths) {
      std::cerr << "replay: " << shotArgument(frame, path)
                << " was not drawn: " << (ended ? "the game ended first" : "the run stopped first")
                << "\n";
    }
    shotsDrawn = false;
  }
  // A shot that was never drawn outranks a save that failed: it gives exit 2 even when some other
  // shot could not be written.
  if (!shotsDrawn) return vesk::tools::ExitBadArguments;
  return shotsOk ? 0 : vesk::tools::ExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("replay", argc, argv, run);
}

// routefind: finds a key script that plays the game through its levels, by
// trying moves ahead and keeping the one that gets furthest right without
// losing a life. The game runs headless on one thread; each try is a copy of
// the running game made with fork(), so a try costs only its own frames.
// The script it writes is plain replay input: check it with build/tools/replay
// and by looking at its frames.
//
//   routefind [--seed N] [--start KEYS] [--levels N] [--frames N] [--lose] OUT
//
// It plays from the title with the keys of --start (say, "30 down Enter"),
// then searches until N more levels (1 to 4, default 1) are done or --frames
// pass (40000 by default); with --lose it seeks the enemies until every life
// is lost and the game is back at the title. Its arguments, the key script
// and the output are checked before the search: a wrong argument or key
// script gets a message and exit code 2, an output that cannot be written
// exit code 1. The script is written as the other tools write their output,
// whole or not at all, now and then during the search and at its end.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/driver/KeyScript.h"
#include "engine/driver/PlayOnOneThread.h"
#include "engine/driver/QuoteForMessage.h"
#include "game/Codes.h"
#include "game/SeedOption.h"
#include "game/Vesk.h"
#include "game/mainchar/MainChar.h"
#include "tools/CheckedPrinting.h"
#include "tools/ToolOutput.h"
#include "tools/WholeNumber.h"

namespace {

using vesk::KeyChange;
using vesk::QuoteForMessage;
using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

constexpr const char* Usage =
    "usage: routefind [--seed N] [--start KEYS] [--levels N] [--frames N] [--lose] OUT\n"
    "       (--seed from 1 to 65536, 1 by default; --levels from 1 to 4, 1 by default;\n"
    "       --frames 40000 by default)\n";
// The play levels that follow the title.
constexpr int32_t MostLevels = vesk::game::LevelCount - 1;
constexpr int64_t Segment = 24;  // frames a move lasts
constexpr int64_t Settle = 40;   // frames a try runs on after its last move
constexpr int32_t Depth = 2;     // moves tried ahead

// A move: which arrow is held through the segment, and when space is tapped.
struct Move {
  int32_t arrow = 0;  // 0, VkLeft or VkRight
  int32_t jumpAt = -1;
};
const std::vector<Move> Moves{{vesk::VkRight, -1},
                              {vesk::VkRight, 0},
                              {vesk::VkRight, 8},
                              {vesk::VkRight, 16},
                              {0, -1},
                              {vesk::VkLeft, -1},
                              {vesk::VkLeft, 0},
                              {0, 0}};

struct Search {
  vesk::OneThreadDriver* driver = nullptr;
  std::map<int64_t, std::vector<KeyChange>> plan;  // keys still to press
  std::vector<KeyChange> script;                   // what the root chose
  int32_t held = 0;                                // the arrow held now
  int32_t depth = Depth;                           // moves still to try ahead; Depth at the root
  int64_t decideAt = 0;
  int64_t reportAt = -1;
  int reportFd = -1;
  int32_t levelsDone = 0, livesLost = 0, lives = -1, curlevel = 0;
  int32_t wantLevels = 1;
  bool lose = false;         // seek the enemies instead of the level's end
  bool backAtTitle = false;  // the game went back to the title
  bool root = true;
  double bestScore = -1e18;  // the root's best score so far
  int64_t improvedAt = 0;    // and when it last grew by a step

  // The root looks further ahead while it makes no headway.
  void adjustDepth(int64_t frame, double now) {
    if (now > bestScore + 16) bestScore = now, improvedAt = frame;
    depth = frame - improvedAt > 480 ? Depth + 1 : Depth;
  }

  // How good the game is now for a try: levels done, then distance right.
  double score() const {
    double x = 0;
    bool dead = false, ending = false;
    for (const vesk::ObjectEntry& o : driver->runtime().state().objectlist)
      if (o.objtype == vesk::game::MainCharCode) {
        x = o.posx;
        dead = o.spriteslot == vesk::game::modeSprite(vesk::game::DeadMode);
        ending = o.collidebounds == vesk::game::ItemBound;  // walking off at the level's end
      }
    if (lose) return livesLost * 1e7 + (dead ? 1e6 : 0) - nearestEnemy();
    if (dead || livesLost > 0) return -1e9 + x;
    return levelsDone * 1e7 + (ending ? 1e6 : 0) + x;
  }

  // How far the character is from the nearest enemy that can still hurt it.
  double nearestEnemy() const {
    const vesk::ObjectEntry* hero = nullptr;
    for (const vesk::ObjectEntry& o : driver->runtime().state().objectlist)
      if (o.objtype == vesk::game::MainCharCode) hero = &o;
    if (hero == nullptr) return 0;
    double nearest = 1e6;
    for (const vesk::ObjectEntry& o : driver->runtime().state().objectlist)
      if ((o.ownbounds & vesk::game::EnemyBound) != 0)
        nearest = std::min(
            nearest, std::abs(double(o.posx - hero->posx)) + std::abs(double(o.posy - hero->posy)));
    return nearest;
  }

  void schedule(int64_t from, const Move& m, bool record) {
    std::vector<KeyChange> keys;
    if (held != m.arrow) {
      if (held != 0) keys.push_back({from, false, held});
      if (m.arrow != 0) keys.push_back({from, true, m.arrow});
    }
    if (m.jumpAt >= 0) {
      keys.push_back({from + m.jumpAt, true, vesk::VkSpace});
      keys.push_back({from + m.jumpAt + 2, false, vesk::VkSpace});
    }
    held = m.arrow;
    for (const KeyChange& k : keys) {
      plan[k.frame].push_back(k);
      if (record) script.push_back(k);
    }
  }

  void report(double s) {
    const ssize_t n = write(reportFd, &s, sizeof s);
    (void)n;
    _exit(0);
  }

  // Tries every move from this frame in a copy of the game; answers the best
  // move and its score, or nothing in a copy, which goes on playing its move.
  std::optional<std::pair<size_t, double>> tryMoves(int64_t frame) {
    std::vector<std::pair<pid_t, int>> tries;
    for (size_t i = 0; i < Moves.size(); ++i) {
      int fds[2];
      if (pipe(fds) != 0) std::abort();
      const pid_t pid = fork();
      if (pid == 0) {
        close(fds[0]);
        root = false;
        reportFd = fds[1];
        script.clear();
        schedule(frame, Moves[i], false);
        depth -= 1;
        decideAt = frame + Segment;
        if (depth == 0) reportAt = frame + Segment + Settle;
        return std::nullopt;
      }
      close(fds[1]);
      tries.emplace_back(pid, fds[0]);
    }
    size_t best = 0;
    double top = -2e9;
    for (size_t i = 0; i < tries.size(); ++i) {
      double s = -2e9;
      if (read(tries[i].second, &s, sizeof s) != sizeof s) s = -2e9;
      close(tries[i].second);
      waitpid(tries[i].first, nullptr, 0);
      if (s > top) top = s, best = i;
    }
    return std::pair{best, top};
  }
};

// Writes the keys chosen so far as a key script: empty when written,
// otherwise the reason.
std::string writeScript(const std::string& path, int32_t seed, std::vector<KeyChange> script) {
  std::ostringstream out;
  out << "# found by routefind --seed " << seed << "\n";
  std::stable_sort(script.begin(), script.end(),
                   [](const KeyChange& a, const KeyChange& b) { return a.frame < b.frame; });
  for (const KeyChange& k : script)
    out << k.frame << (k.down ? " down " : " up ") << vesk::KeyName(k.virtualkey) << "\n";
  return vesk::tools::WriteWhole(path, out.str());
}

int badArgument(const std::string& what) {
  std::cerr << "routefind: " << what << "\n" << Usage;
  return ExitBadArguments;
}

int run(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  int32_t seed = 1;
  int64_t maxFrames = 40000;
  std::optional<std::string> startPath, outPath;
  Search search;
  for (int i = 1; i < argc; ++i) {
    const std::string_view a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    const std::string given = value != nullptr ? ", not " + QuoteForMessage(value) : "";
    if (a == "--seed") {
      ++i;
      const vesk::game::SeedOptions seedGiven = vesk::game::seedArgument(value);
      if (!seedGiven.error.empty()) return badArgument(seedGiven.error);
      seed = seedGiven.seed;
    } else if (a == "--start") {
      ++i;
      if (value == nullptr || *value == '\0')
        return badArgument("--start needs a key script" + given);
      startPath = value;
    } else if (a == "--levels") {
      ++i;
      const std::optional<int32_t> levels =
          value != nullptr ? vesk::tools::WholeNumber(value, int32_t{1}, MostLevels) : std::nullopt;
      if (!levels)
        return badArgument("--levels needs a number from 1 to " + std::to_string(MostLevels) +
                           given);
      search.wantLevels = *levels;
    } else if (a == "--frames") {
      ++i;
      const std::optional<int64_t> frames =
          value != nullptr
              ? vesk::tools::WholeNumber(value, int64_t{0}, std::numeric_limits<int64_t>::max())
              : std::nullopt;
      if (!frames) return badArgument("--frames needs a whole number" + given);
      maxFrames = *frames;
    } else if (a == "--lose") {
      search.lose = true;
    } else if (a.starts_with('-')) {
      return badArgument("unknown option " + QuoteForMessage(a));
    } else if (outPath) {
      return badArgument("unexpected argument " + QuoteForMessage(a) + " after the output file");
    } else {
      outPath = a;
    }
  }
  if (!outPath) return badArgument("the output file is missing");
  if (outPath->empty()) return badArgument("the output file name is empty");
  if (startPath) {
    vesk::KeyScript s = vesk::ReadKeyScriptFile(*startPath);
    if (!s.ok()) {
      std::cerr << "routefind: " << QuoteForMessage(*startPath) << ": " << s.error << "\n";
      return ExitBadArguments;
    }
    for (const KeyChange& k : s.changes) {
      search.plan[k.frame].push_back(k);
      search.script.push_back(k);
      search.decideAt = std::max(search.decideAt, k.frame + 1);
    }
  }
  if (const std::string why = vesk::tools::TryOutput(*outPath); !why.empty()) {
    std::cerr << "routefind: " << vesk::tools::CannotWrite(*outPath, why) << "\n";
    return ExitFailed;
  }
  std::string writeError;  // the reason a write of the script failed

  vesk::OneThreadDriver driver(vesk::embeddedResources());
  search.driver = &driver;
  bool searching = false;  // once the start's level has begun
  driver.beforeFrame = [&](int64_t frame) {
    if (searching && frame >= search.decideAt && search.depth > 0) {
      if (search.root &&
          (search.lose ? search.backAtTitle : search.levelsDone >= search.wantLevels)) {
        driver.stop();
        return;
      }
      if (search.root) search.adjustDepth(frame, search.score());
      if (const auto tried = search.tryMoves(frame)) {
        const auto [best, s] = *tried;
        if (!search.root) search.report(s);
        search.schedule(frame, Moves[best], true);
        search.decideAt = frame + Segment;
        if (frame % 240 < Segment) {
          std::cerr << "frame " << frame << " level " << search.curlevel << " score " << s << "\n";
          writeError = writeScript(*outPath, seed, search.script);
          if (!writeError.empty()) driver.stop();
        }
      }
    }
    if (const auto it = search.plan.find(frame); it != search.plan.end()) {
      for (const KeyChange& k : it->second)
        k.down ? driver.press(k.virtualkey) : driver.release(k.virtualkey);
      search.plan.erase(it);
    }
  };
  driver.afterFrame = [&](int64_t frame) {
    if (!search.root && (frame >= search.reportAt && search.reportAt >= 0))
      search.report(search.score());
    if (!search.root && search.livesLost > 0 && !search.lose) search.report(search.score());
    if (search.root && frame >= maxFrames) driver.stop();
  };
  vesk::GameWatch<vesk::game::GameState> watch;
  watch.levelStart = [&](int64_t frame, int32_t level, const vesk::game::GameState& s) {
    if (level >= 2) searching = true;
    if (level == 1 && searching) search.backAtTitle = true;
    search.curlevel = level;
    if (search.lives >= 0 && s.lives < search.lives) ++search.livesLost;
    search.lives = s.lives;
    search.decideAt = std::max(search.decideAt, frame);
  };
  watch.levelEnd = [&](int64_t, const vesk::game::GameState& s) {
    if (searching && s.exitcode == vesk::game::ExitLevelDone) ++search.levelsDone;
    if (s.exitcode == vesk::game::ExitDied) ++search.livesLost;
  };
  vesk::playOnOneThread(driver, vesk::game::VeskGame(), vesk::game::SeededGameState(seed),
                        vesk::game::GameAttributes(), watch);
  if (!search.root) search.report(search.score());
  if (writeError.empty()) writeError = writeScript(*outPath, seed, search.script);
  if (!writeError.empty()) {
    std::cerr << "routefind: " << vesk::tools::CannotWrite(*outPath, writeError) << "\n";
    return ExitFailed;
  }
  std::cerr << "levels done: " << search.levelsDone << ", lives lost: " << search.livesLost
            << ", frames: " << driver.frame() << "\n";
  return (search.lose ? search.backAtTitle : search.levelsDone >= search.wantLevels) ? 0
                                                                                     : ExitFailed;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("routefind", argc, argv, run);
}

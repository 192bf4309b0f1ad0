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
// then searches until N more levels (default 1) are done or --frames pass;
// with --lose it seeks the enemies until every life is lost and the game is
// back at the title.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/EmbeddedResources.h"
#include "engine/driver/KeyScript.h"
#include "engine/driver/PlayOnOneThread.h"
#include "game/Codes.h"
#include "game/SeedOption.h"
#include "game/Vesk.h"
#include "game/mainchar/MainChar.h"

namespace {

using vesk::KeyChange;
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

}  // namespace

// Writes the keys chosen so far as a key script.
void writeScript(const std::string& path, int32_t seed, std::vector<KeyChange> script) {
  std::ofstream out(path);
  out << "# found by routefind --seed " << seed << "\n";
  std::stable_sort(script.begin(), script.end(),
                   [](const KeyChange& a, const KeyChange& b) { return a.frame < b.frame; });
  for (const KeyChange& k : script)
    out << k.frame << (k.down ? " down " : " up ") << vesk::KeyName(k.virtualkey) << "\n";
}

int main(int argc, char** argv) {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  int32_t seed = 1;
  int64_t maxFrames = 40000;
  std::string startPath, outPath;
  Search search;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--seed") {
      const vesk::game::SeedOptions given =
          vesk::game::seedArgument(i + 1 < argc ? argv[++i] : nullptr);
      if (!given.error.empty()) {
        std::cerr << "routefind: " << given.error << "\n";
        return 2;
      }
      seed = given.seed;
    } else if (a == "--start" && i + 1 < argc)
      startPath = argv[++i];
    else if (a == "--levels" && i + 1 < argc)
      search.wantLevels = std::atoi(argv[++i]);
    else if (a == "--frames" && i + 1 < argc)
      maxFrames = std::atol(argv[++i]);
    else if (a == "--lose")
      search.lose = true;
    else
      outPath = a;
  }
  if (outPath.empty()) {
    std::cerr
        << "usage: routefind [--seed N] [--start KEYS] [--levels N] [--frames N] [--lose] OUT\n";
    return 2;
  }
  if (!startPath.empty()) {
    vesk::KeyScript s = vesk::ReadKeyScriptFile(startPath);
    if (!s.ok()) {
      std::cerr << "routefind: " << startPath << ": " << s.error << "\n";
      return 2;
    }
    for (const KeyChange& k : s.changes) {
      search.plan[k.frame].push_back(k);
      search.script.push_back(k);
      search.decideAt = std::max(search.decideAt, k.frame + 1);
    }
  }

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
          writeScript(outPath, seed, search.script);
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
  writeScript(outPath, seed, search.script);
  std::cerr << "levels done: " << search.levelsDone << ", lives lost: " << search.livesLost
            << ", frames: " << driver.frame() << "\n";
  return (search.lose ? search.backAtTitle : search.levelsDone >= search.wantLevels) ? 0 : 1;
}

// routefind: finds a key script that plays the game through its levels, by
// trying moves ahead and keeping the one that gets furthest right without
// losing a life. The game runs headless on one thread; each try is a copy of
// the running game made with fork(), so a try costs only its own frames. At
// most one try a core plays at once (the cores it may run on, as `taskset`
// sets them); the others wait their turn, and the route found is the same.
// The script it writes is plain replay input: check it with build/tools/replay
// and by looking at its frames.
//
//   routefind [--seed N] [--start KEYS] [--levels N] [--frames N] [--lose] [--] OUT
//
// It plays from the title with the keys of --start (say, "30 down Enter");
// without --start it starts the first entry of the title's menu, as a
// player pressing Enter would. Then it searches until N more levels (1 to
// 4, default 1) are done or --frames pass (40000 by default); with --lose it
// seeks the enemies until every life is lost and the game is back at the
// title. Its arguments, the key script and the output are checked before the
// search. The script is written as the other tools write their output,
// whole or not at all: a file now and then during the search and at its end,
// a stream (standard output, a pipe, a terminal) once, at the end. A try that
// cannot run (no pipe, no process for it) or that dies ends the search with
// one line saying why: nothing is scored that did not play.
//
// Exit status: 0 the goal reached; 1 the script could not be written or a
// try could not run; 2 a wrong command line or key script; 3 the goal not
// reached within --frames.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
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
#include "engine/driver/WholeNumber.h"
#include "game/Codes.h"
#include "game/SeedOption.h"
#include "game/Vesk.h"
#include "game/mainchar/MainChar.h"
#include "tools/CheckedPrinting.h"
#include "tools/CommandLine.h"
#include "tools/HeadlessSdl.h"
#include "tools/KeyScriptArgument.h"
#include "tools/ToolOutput.h"
#include "tools/routefind/PlayTokens.h"

namespace {

using vesk::KeyChange;
using vesk::QuoteForMessage;
using vesk::tools::ExitBadArguments;
using vesk::tools::ExitFailed;

// The goal was not reached within --frames: the search itself went well.
constexpr int ExitNotReached = 3;

constexpr const char* Usage =
    "usage: routefind [--seed N] [--start KEYS] [--levels N] [--frames N] [--lose] [--] OUT\n"
    "       (--seed from 1 to 65536, 1 by default; --levels from 1 to 4, 1 by default;\n"
    "       --frames 40000 by default; without --start, the first entry of the title's\n"
    "       menu is started)\n"
    "exit status: 0 the goal reached; 1 the script could not be written or a try could\n"
    "       not run; 2 a wrong command line or key script; 3 the goal not reached\n";
// Without --start: Enter pressed at the title, as a player starts its
// first entry.
const std::vector<KeyChange> FirstMenuEntry{{30, true, vesk::VkEnter}, {31, false, vesk::VkEnter}};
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
  vesk::routefind::PlayTokens* tokens = nullptr;   // shared by every copy of the search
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
    (void)n;  // a score cut short is seen by the parent as one missing
    _exit(0);
  }

  // A copy that cannot go on tells its parent why, and ends.
  void reportFailure(const std::string& why) {
    const ssize_t n = write(reportFd, why.data(), why.size());
    (void)n;
    _exit(ExitFailed);
  }

  enum class Tried {
    InCopy,  // this is a copy of the game, which goes on playing its move
    Chosen,  // every try played: `best` and its score
    Failed,  // a try could not run or died: `failure` says why
  };
  struct Outcome {
    Tried how = Tried::Failed;
    size_t best = 0;
    double score = 0;
  };
  std::string failure;  // why the search cannot go on

  // Tries every move from this frame, each in a copy of the game, as many
  // at once as `tokens` allow (see PlayTokens.h); the others wait their
  // turn. Which move is chosen does not depend on that order: each try plays
  // alone on its own copy, and the best score wins, the first move on a tie.
  Outcome tryMoves(int64_t frame) {
    struct Try {
      pid_t pid = -1;
      int fd = -1;  // its report, until read to the end
      std::string said;
    };
    std::vector<Try> tries(Moves.size());
    size_t started = 0, playing = 0;
    size_t borrowed = 0;  // tokens taken from the pipe for tries playing now
    const auto endTry = [&](Try& t, int* status) {
      close(t.fd);
      t.fd = -1;
      while (waitpid(t.pid, status, 0) < 0 && errno == EINTR) {
      }
      --playing;
      // Which try had which token does not matter: one lent, the others borrowed.
      if (borrowed > 0 && tokens->give()) --borrowed;
    };
    // The copies already started are ended and waited for: a search with a
    // try missing would score moves that did not play.
    const auto abandon = [&](const std::string& why) {
      for (Try& t : tries) {
        if (t.fd < 0) continue;
        kill(t.pid, SIGKILL);
        endTry(t, nullptr);
      }
      failure = why;
      return Outcome{Tried::Failed};
    };
    while (started < tries.size() || playing > 0) {
      // Start tries while there are tokens for them, unless one has failed:
      // the search then ends once those playing are done.
      while (started < tries.size() && failure.empty()) {
        if (playing > 0) {
          if (!tokens->take()) break;
          ++borrowed;
        }
        const auto returnToken = [&] {
          if (playing > 0 && tokens->give()) --borrowed;
        };
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
          const int error = errno;
          returnToken();
          return abandon(std::string("a try cannot run: no pipe for it: ") + std::strerror(error));
        }
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid < 0) {
          const int error = errno;
          close(fds[0]);
          close(fds[1]);
          returnToken();
          return abandon(std::string("a try cannot run: no process for it: ") +
                         std::strerror(error));
        }
        const size_t i = started++;
        if (pid == 0) {
          // A try ends with the copy that waits for it (as on the kill of
          // abandon), and so do its own tries.
          prctl(PR_SET_PDEATHSIG, SIGKILL);
          if (getppid() != parent) _exit(ExitFailed);
          close(fds[0]);
          for (const Try& sibling : tries)
            if (sibling.fd >= 0) close(sibling.fd);
          root = false;
          if (reportFd >= 0) close(reportFd);  // this copy's report is its parent's
          reportFd = fds[1];
          script.clear();
          schedule(frame, Moves[i], false);
          depth -= 1;
          decideAt = frame + Segment;
          if (depth == 0) reportAt = frame + Segment + Settle;
          return Outcome{Tried::InCopy};
        }
        close(fds[1]);
        tries[i].pid = pid;
        tries[i].fd = fds[0];
        ++playing;
      }
      if (playing == 0) break;  // none started after a failure
      // Whichever try ends first gives its token to the next; a token given
      // back by another process may start one too.
      std::vector<pollfd> watched;
      std::vector<Try*> which;
      for (Try& t : tries)
        if (t.fd >= 0) watched.push_back({t.fd, POLLIN, 0}), which.push_back(&t);
      if (started < tries.size() && failure.empty())
        watched.push_back({tokens->waitable(), POLLIN, 0});
      if (poll(watched.data(), watched.size(), -1) < 0) {
        if (errno == EINTR) continue;
        return abandon(std::string("cannot wait for the tries: ") + std::strerror(errno));
      }
      for (size_t w = 0; w < which.size(); ++w) {
        if (watched[w].revents == 0) continue;
        Try& t = *which[w];
        if (readSome(t.fd, t.said)) continue;
        int status = 0;
        endTry(t, &status);
        if (const std::string why = whyFailed(status, t.said); !why.empty() && failure.empty())
          failure = why;
      }
    }
    if (!failure.empty()) return Outcome{Tried::Failed};
    Outcome chosen{Tried::Chosen, 0, -2e9};
    for (size_t i = 0; i < tries.size(); ++i) {
      double s = 0;
      std::memcpy(&s, tries[i].said.data(), sizeof s);
      if (s > chosen.score) chosen.score = s, chosen.best = i;
    }
    return chosen;
  }

  // Why a try that ended with `status`, having sent `said`, gave no score;
  // empty when it gave one.
  static std::string whyFailed(int status, const std::string& said) {
    if (WIFSIGNALED(status))
      return "a try was ended by signal " + std::to_string(WTERMSIG(status)) + " (" +
             strsignal(WTERMSIG(status)) + ")";
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return !said.empty() ? said
                           : "a try ended with exit status " + std::to_string(WEXITSTATUS(status));
    if (said.size() != sizeof(double)) return "a try ended without its score";
    return {};
  }

  // Adds what a try has sent to `said`; false once it has ended (the end of
  // its pipe, or a pipe that cannot be read).
  static bool readSome(int fd, std::string& said) {
    char chunk[512];
    for (;;) {
      const ssize_t n = read(fd, chunk, sizeof chunk);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      said.append(chunk, static_cast<size_t>(n));
      return true;
    }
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
  int32_t seed = 1;
  int64_t maxFrames = 40000;
  std::optional<std::string> startPath, outPath;
  Search search;
  vesk::tools::CommandLine line(argc, argv);
  while (line.Next()) {
    const std::string_view a = line.word();
    if (!line.IsOption()) {
      if (outPath)
        return badArgument("unexpected argument " + QuoteForMessage(a) + " after the output file");
      outPath = a;
      continue;
    }
    if (a == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (a != "--seed" && a != "--start" && a != "--levels" && a != "--frames" && a != "--lose")
      return badArgument("unknown option " + QuoteForMessage(a));
    if (const std::string twice = line.GivenTwice(); !twice.empty()) return badArgument(twice);
    if (a == "--seed") {
      const vesk::game::SeedOptions seedGiven = vesk::game::seedArgument(line.Value());
      if (!seedGiven.error.empty()) return badArgument(seedGiven.error);
      seed = seedGiven.seed;
    } else if (a == "--start") {
      const char* value = line.Value();
      if (value == nullptr || *value == '\0')
        return badArgument("--start needs a key script" +
                           (value != nullptr ? ", not " + QuoteForMessage(value) : ""));
      startPath = value;
    } else if (a == "--levels") {
      const char* value = line.Value();
      const std::optional<int32_t> levels =
          value != nullptr ? vesk::WholeNumber(value, int32_t{1}, MostLevels) : std::nullopt;
      if (!levels) return badArgument(vesk::WholeNumberRefused("--levels", value, 1, MostLevels));
      search.wantLevels = *levels;
    } else if (a == "--frames") {
      const char* value = line.Value();
      constexpr int64_t Most = std::numeric_limits<int64_t>::max();
      const std::optional<int64_t> frames =
          value != nullptr ? vesk::WholeNumber(value, int64_t{0}, Most) : std::nullopt;
      if (!frames)
        return badArgument(vesk::WholeNumberRefused("--frames", value, int64_t{0}, Most));
      maxFrames = *frames;
    } else {
      search.lose = true;
    }
  }
  if (!outPath) return badArgument("the output file is missing");
  if (outPath->empty()) return badArgument("the output file name is empty");
  std::vector<KeyChange> start = FirstMenuEntry;
  if (startPath) {
    struct stat read {};
    vesk::KeyScript s = vesk::tools::ReadKeyScriptArgument(*startPath, &read);
    if (!s.ok()) {
      std::cerr << "routefind: " << QuoteForMessage(*startPath) << ": " << s.error << "\n";
      return ExitBadArguments;
    }
    // The script found would be written over the one it starts from.
    if (vesk::tools::WritesInto(*outPath, read))
      return badArgument("the output file " + QuoteForMessage(*outPath) +
                         " is the --start script " + QuoteForMessage(*startPath) +
                         " (the same file)");
    start = std::move(s.changes);
  }
  for (const KeyChange& k : start) {
    search.plan[k.frame].push_back(k);
    search.script.push_back(k);
    search.decideAt = std::max(search.decideAt, k.frame + 1);
  }
  if (const std::string why = vesk::tools::TryOutput(*outPath); !why.empty()) {
    std::cerr << "routefind: " << vesk::tools::CannotWrite(*outPath, why) << "\n";
    return ExitFailed;
  }
  // A file is rewritten with the route so far now and then; a stream would
  // get one script after another, so it gets the last one alone.
  const bool writtenAsItGoes = vesk::tools::WrittenAnewEachTime(*outPath);
  std::string writeError;  // the reason a write of the script failed
  vesk::tools::UseDummyDrivers();

  // One try plays a core at a time.
  vesk::routefind::PlayTokens tokens;
  const int32_t cores = vesk::routefind::CoresToRunOn();
  if (!tokens.open(cores)) {
    std::cerr << "routefind: no pipe for the search's tries: " << std::strerror(errno) << "\n";
    return ExitFailed;
  }
  search.tokens = &tokens;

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
      const Search::Outcome tried = search.tryMoves(frame);
      if (tried.how == Search::Tried::Failed) {
        if (!search.root) search.reportFailure(search.failure);
        driver.stop();
        return;
      }
      if (tried.how == Search::Tried::Chosen) {
        if (!search.root) search.report(tried.score);
        search.schedule(frame, Moves[tried.best], true);
        search.decideAt = frame + Segment;
        if (frame % 240 < Segment) {
          // The score is a whole number: said with every digit, so that the
          // X position in it stays beside the millions of what is done.
          std::cerr << "routefind: frame " << frame << " level " << search.curlevel << " score "
                    << static_cast<int64_t>(tried.score) << "\n";
          if (writtenAsItGoes) writeError = writeScript(*outPath, seed, search.script);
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
    // Frames 0 to maxFrames - 1 are played: the root stops after the last.
    if (search.root && frame + 1 >= maxFrames) driver.stop();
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
  if (maxFrames == 0) driver.stop();  // not even the title's first frame
  vesk::playOnOneThread(driver, vesk::game::VeskGame(), vesk::game::SeededGameState(seed),
                        vesk::game::GameAttributes(), watch);
  if (!search.root) search.report(search.score());
  if (!search.failure.empty()) {
    std::cerr << "routefind: the search stopped at frame " << driver.frame() << ": "
              << search.failure << "\n";
    return ExitFailed;
  }
  // Every try has ended and given back what it played with; a token missing
  // now was lost on the way, and with it a try that could have played at once.
  if (const int32_t back = tokens.takeAll() + 1; back != cores)
    std::cerr << "routefind: " << cores - back << " of the " << cores
              << " turns to play were not given back: the search played fewer tries at once "
                 "than it could\n";
  if (writeError.empty()) writeError = writeScript(*outPath, seed, search.script);
  if (!writeError.empty()) {
    std::cerr << "routefind: " << vesk::tools::CannotWrite(*outPath, writeError) << "\n";
    return ExitFailed;
  }
  std::cerr << "routefind: levels done: " << search.levelsDone
            << ", lives lost: " << search.livesLost << ", frames: " << driver.frame() << "\n";
  if (search.lose ? search.backAtTitle : search.levelsDone >= search.wantLevels) return 0;
  if (!searching && startPath)
    std::cerr << "routefind: the game never left the title: the keys of --start must start a "
                 "game (say, \"30 down Enter\" and \"31 up Enter\")\n";
  else if (!searching)
    std::cerr << "routefind: the game never left the title in " << maxFrames << " frames\n";
  else
    std::cerr << "routefind: the goal was not reached in " << maxFrames << " frames\n";
  return ExitNotReached;
}

}  // namespace

int main(int argc, char** argv) {
  return vesk::tools::RunWithCheckedPrinting("routefind", argc, argv, run);
}
